// CWnd over real windows: framework objects in front of real windows, found
// by handle, and the dispatch with the framework's failure handling.
#include "platform/afx/CWnd.h"

#include <map>
#include <memory>

#include "platform/win32/afx/DialogDispatch.h"

namespace {

// The objects attached to windows (the framework's dialogs), by handle.
std::map<HWND, CWnd*> attached;

// Stand-ins for windows that no object is attached to, kept while their window lives.
std::map<HWND, std::unique_ptr<CWnd>> standIns;

void ForgetDeadStandIns() {
  std::erase_if(standIns, [](const auto& entry) { return !::IsWindow(entry.first); });
}

}  // namespace

namespace afxwin32 {

DialogDispatch*& CurrentDialogDispatch() {
  thread_local DialogDispatch* current = nullptr;
  return current;
}

}  // namespace afxwin32

CWnd::~CWnd() {
  if (attached_ && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
  Detach();
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  if (!hwnd || !::IsWindow(hwnd)) return nullptr;
  if (const auto found = attached.find(hwnd); found != attached.end()) return found->second;
  ForgetDeadStandIns();
  std::unique_ptr<CWnd>& standIn = standIns[hwnd];
  if (!standIn) {
    standIn = std::make_unique<CWnd>();
    standIn->m_hWnd = hwnd;
  }
  return standIn.get();
}

void CWnd::Attach(HWND hwnd) {
  m_hWnd = hwnd;
  attached_ = true;
  attached[hwnd] = this;
  standIns.erase(hwnd);
}

void CWnd::Detach() {
  if (!attached_) return;
  if (const auto found = attached.find(m_hWnd); found != attached.end() && found->second == this) {
    attached.erase(found);
  }
  attached_ = false;
  m_hWnd = nullptr;
}

LRESULT AfxCallWndProc(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!wnd->m_hWnd) wnd->Attach(hwnd);  // the first message of a window made for this object
  return wnd->WindowProc(message, wParam, lParam);
}

// No exception may leave here: the system's frames between the dispatch and
// the program's own code do not pass C++ exceptions on.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  afxwin32::DialogDispatch* dispatch = afxwin32::CurrentDialogDispatch();
  afxwin32::CurrentDialogDispatch() = nullptr;  // messages sent meanwhile open their own
  CurrentMessage outer = current_;
  current_ = {message, wParam, lParam};
  LRESULT result = 0;
  bool handled = true;
  bool failed = false;
  try {
    handled = OnWndMsg(message, wParam, lParam, result);
    if (!handled && !dispatch) result = DefWindowProc(message, wParam, lParam);
  } catch (...) {
    failed = true;  // the box is shown once the exception is gone
  }
  current_ = outer;
  if (dispatch) dispatch->handled = handled || failed;
  if (message == WM_DESTROY) OnWindowDestroyed();
  if (failed) {
    AfxShowInternalFailure();
    result = 0;
  }
  afxwin32::CurrentDialogDispatch() = dispatch;
  return result;
}
