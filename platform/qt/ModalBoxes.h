// The model's message boxes as Qt's, shown without a loop of their own: the
// model's modal loop goes on turning (and handling its messages) while they
// are open, and their answers come back as acts. The Save-As dialog is
// SaveAsDialog.h.
#pragma once

#include <QMessageBox>
#include <functional>
#include <string>
#include <vector>

#include "platform/model/MessageBox.h"

namespace qtfront {

// A message box with the model's caption, plain text (never rich text), icon
// and buttons; `answered` receives IDOK, IDYES, ... It takes the font and
// colours of `look` (a dialog of the program, when there is one), so it
// looks like the program's dialogs, and its buttons are plain (no icons) with
// the dotted focus rectangle. Raw file-system names among `paths` that appear
// in the text are shown decoded as file names.
QMessageBox* MakeMessageBox(const win::MessageBoxState& box, QWidget* owner, const QWidget* look,
                            const std::vector<std::string>& paths, std::function<void(int answer)> answered);

// The text of a box: Shift-JIS, except the spans that are one of `paths`.
QString BoxText(const std::string& bytes, const std::vector<std::string>& paths);

}  // namespace qtfront
