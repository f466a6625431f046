// The model's clipboard and the desktop's, kept the same.
//
// Another program's change becomes the model's CF_TEXT, told to the model's
// viewers once. On X another program's clipboard is asked over a connection
// of our own (XClipboard.h), never through Qt's, which waits seconds on an
// owner that does not answer: what it offers is asked without waiting, and
// text becomes a promise that the model redeems when Convert takes it
// (win::PromiseClipboardFromOutside), with a bound of a second. Elsewhere
// Qt's clipboard is read at once. Either way the text is the exact bytes of a
// text/plain;charset=Shift_JIS form when there is one, else the Unicode text
// in code page 932 ('?' for what it lacks), and it ends at its first NUL.
//
// A middle click's text, another X program's selection (PRIMARY), is asked
// over a connection of our own as well, in the same forms, and without
// waiting at all: the window keeps answering while the owner takes its time.
//
// The program's own change (FrontEnd::ClipboardChanged) goes out as Unicode
// text beside the exact bytes, with a private mark so that the desktop's
// echo of it is not taken for another change.
//
// When it goes (the program ends), the copy is handed to the desktop's
// clipboard manager with a bound, and the toolkit is left holding nothing,
// so that the process ends at once.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/model/Handles.h"

class QMimeData;

namespace qtfront {

class XClipboard;

class SystemClipboard {
 public:
  using Post = std::function<void(std::function<void()>)>;

  // Acts that change the model are handed to `post`, to run when the model waits.
  explicit SystemClipboard(Post post);
  ~SystemClipboard();
  SystemClipboard(const SystemClipboard&) = delete;
  SystemClipboard& operator=(const SystemClipboard&) = delete;

  // The desktop's clipboard into the model, now (before the program starts;
  // another program's answer is awaited a second at most).
  void Import();
  // The model's clipboard out to the desktop's.
  void Export();
  // The bytes of the text that another program promised, or nothing when it
  // does not deliver them within a second.
  std::optional<std::string> Render(UINT format);
  // What pasting into the edit box takes while another X program holds the
  // clipboard: its text as the model holds it (a promise redeemed, a second
  // at most). Nothing otherwise: then Qt's own clipboard answers at once.
  std::optional<std::string> OtherProgramsText();
  // Another program holds the X clipboard (never true off X).
  bool OtherProgramOwnsX() const;
  // What a middle click pastes: the X selection (PRIMARY) as another program
  // holds it, asked without waiting. `answered` gets its text as the model
  // holds text, or nothing when there is none or the owner does not deliver
  // in time (a late answer is dropped). A newer ask replaces one still
  // waiting, which then never answers. False, with nothing asked, off X or
  // when Qt holds the selection itself: then Qt's own answers at once.
  bool AskOtherProgramsSelection(std::function<void(const std::optional<std::string>&)> answered);

 private:
  void LetGo();
  void DesktopChanged();
  void ImportFromQt();
  void TakeTargets(const std::vector<std::string>& targets);
  bool IsOwn(const QMimeData* data) const;

  Post post_;
  std::unique_ptr<XClipboard> x_;          // on X only
  std::unique_ptr<XClipboard> selection_;  // PRIMARY, on X only
  std::string textTarget_;         // the X form the promised text comes in
  QMetaObject::Connection connection_;
  unsigned long long serial_ = 0;
  bool importing_ = false;
};

}  // namespace qtfront
