// The Qt 6 front end: the model's windows as real windows.
//
// The model's modal loops stay the program's loops. When a loop has nothing
// left to do it calls WaitForInput, which runs Qt's event processing until
// the user or the desktop has done something, and then carries that out on
// the model as one act (a click, a key, a drop, a change of the clipboard,
// an edit of the text). Qt's boxes are shown without loops of their own, so
// the model goes on handling its messages while they are open; their answers
// come back as acts too. Before each wait the widgets are brought up to the
// model's state; the edit widget takes a new text only then, so a decode
// that suspends redrawing updates it once.
#pragma once

#include <QObject>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/SystemClipboard.h"
#include "platform/qt/WindowViews.h"
#include "platform/model/FrontEnd.h"

class QFileDialog;
class QMessageBox;

namespace qtfront {

class QtFrontEnd : public win::FrontEnd {
 public:
  // Needs the QApplication. Gives the model the real screen's size and the
  // desktop's clipboard; installs itself as the model's front end.
  QtFrontEnd();
  ~QtFrontEnd() override;
  QtFrontEnd(const QtFrontEnd&) = delete;
  QtFrontEnd& operator=(const QtFrontEnd&) = delete;

  void WaitForInput() override;
  void WindowDestroyed(HWND hwnd) override;
  void DrawIcon(HWND hwnd, int x, int y, HICON icon) override;
  void MessageBoxOpened(const win::MessageBoxState& box) override;
  void MessageBoxClosed(const win::MessageBoxState& box) override;
  void SaveAsOpened(const win::SaveAsState& dialog) override;
  void SaveAsClosed(const win::SaveAsState& dialog) override;
  void Beep(UINT type) override;
  void ClipboardChanged() override;
  std::optional<std::string> RenderForOtherProgram(UINT format) override;

  // The program is to end at its next wait (FrontEndClosed).
  void Close();

  // For tests: runs whenever the program waits with nothing left to do.
  void SetIdleHook(std::function<void()> hook) { idleHook_ = std::move(hook); }

  const WindowViews& Views() const { return views_; }
  QMessageBox* OpenMessageBox() const;
  QFileDialog* OpenSaveAs() const { return saveAs_; }

 private:
  class KeyFilter;

  void Post(std::function<void()> act);
  void ShowModelState();
  void RememberPaths(const std::vector<std::string>& paths);

  std::deque<std::function<void()>> acts_;
  WindowViews views_;
  SystemClipboard clipboard_;
  std::unique_ptr<KeyFilter> keyFilter_;
  std::map<const win::MessageBoxState*, QMessageBox*> boxes_;
  std::vector<const win::MessageBoxState*> boxOrder_;
  QFileDialog* saveAs_ = nullptr;
  std::vector<std::string> recentPaths_;  // raw names shown decoded in boxes
  HWND shownFocus_ = nullptr;
  HWND shownActive_ = nullptr;
  std::function<void()> idleHook_;
  bool closed_ = false;
};

}  // namespace qtfront
