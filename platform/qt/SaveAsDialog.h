// The model's Save-As dialog as Qt's own (not the desktop's, so it behaves
// the same everywhere), shown without a loop of its own: the model's modal
// loop goes on turning while it is open, and its answer comes back as an act.
//
// - The model's filters, matched regardless of case; "*.*" is every file.
// - No overwrite question of its own (the model asks it) and no extension of
//   its own (the model adds it).
// - The typed name is one name: Qt would read quotes in it as a list of
//   names ("a" "b"), which a Save-As dialog has no use for, and save
//   `/dir/"q".txt` as q in the current folder.
// - It stores nothing: Qt's dialog would keep its history and last folder in
//   QtProject.conf, and this program reads and writes no settings.
#pragma once

#include <QFileDialog>
#include <functional>
#include <optional>
#include <string>

#include "platform/model/SaveAsDialog.h"

namespace qtfront {

class SaveAsDialog : public QFileDialog {
 public:
  // `chosen` receives the raw file-system path, or nothing when cancelled.
  using Chosen = std::function<void(std::optional<std::string> path)>;

  SaveAsDialog(const win::SaveAsState& state, QWidget* owner, Chosen chosen);

  void accept() override;

 private:
  void Finished(int result);

  Chosen chosen_;
  std::optional<QString> typed_;  // set when the typed name was taken as it stands
};

}  // namespace qtfront
