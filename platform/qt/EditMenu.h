// The edit box's context menu while another X program holds the clipboard:
// the usual entries, built without asking Qt's clipboard whether it can paste
// (which waits seconds on an owner that does not answer); Paste takes
// `pasteText`, asked only when it is chosen.
#pragma once

#include <QPoint>
#include <functional>
#include <string>

namespace qtfront {

class EditWidget;

void ShowEditMenu(EditWidget& edit, const QPoint& at, const std::function<std::string()>& pasteText);

}  // namespace qtfront
