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
// and buttons; `answered` receives IDOK, IDYES, ... Raw file-system names
// among `paths` that appear in the text are shown decoded as file names.
QMessageBox* MakeMessageBox(const win::MessageBoxState& box, QWidget* owner, const std::vector<std::string>& paths,
                            std::function<void(int answer)> answered);

// The text of a box: Shift-JIS, except the spans that are one of `paths`.
QString BoxText(const std::string& bytes, const std::vector<std::string>& paths);

}  // namespace qtfront
