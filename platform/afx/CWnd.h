// CWnd: a framework object attached to a window. It sees the window's
// messages first and dispatches them through its message map; what the map
// does not handle goes to DefWindowProc.
//
// The dispatch is where the framework catches a failure: any exception that
// leaves a handler ends that message with the box "アプリケーション内部エラー。"
// (stop icon, the application title as caption, owned by the main window),
// and the program runs on.
#pragma once

#include <climits>
#include <cstddef>

#include "platform/afx/CCmdTarget.h"
#include "platform/afx/CString.h"
#include "platform/api/WinApi.h"

class CWnd;

// The framework's window procedure: each window system hands every message
// of a window that has a framework object attached to it here.
LRESULT AfxCallWndProc(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

class CWnd : public CCmdTarget {
 public:
  CWnd() = default;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
  ~CWnd() override;  // detaches; a window still alive is destroyed

  // The object attached to a window, or a framework-owned stand-in that lives
  // as long as the window; null for null or a handle that is no window.
  static CWnd* FromHandle(HWND hwnd);
  HWND GetSafeHwnd() const { return m_hWnd; }

  const MessageMap* GetMessageMap() const override;
  static const MessageMap messageMap;

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // WM_CHANGECBCHAIN to this window, a viewer of the clipboard-viewer chain:
  // `removed` leaves the chain, `next` follows it.
  LRESULT SendChangeCbChain(HWND removed, HWND next);
  // WM_SETREDRAW: FALSE stops drawing, TRUE resumes it.
  void SetRedraw(BOOL redraw = TRUE);

  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL ShowWindow(int command);
  BOOL IsIconic() const;
  CWnd* SetActiveWindow();
  CWnd* SetFocus();
  CWnd* GetParent() const;
  CWnd* GetDlgItem(int id) const;
  int GetDlgCtrlID() const;
  BOOL DestroyWindow();

  std::size_t GetWindowTextLength() const;
  std::size_t GetWindowText(char* buffer, std::size_t max) const;
  void GetWindowText(CString& text) const;
  void SetWindowText(const char* text);

  void GetWindowRect(RECT* rect) const;
  void GetClientRect(RECT* rect) const;
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void Invalidate(BOOL erase = TRUE);
  void UpdateWindow();
  void DragAcceptFiles(BOOL accept = TRUE);

  // Centres over `alternateOwner`, else the owner, else the screen: left =
  // reference left + reference width / 2 - width / 2 (divisions toward zero),
  // the same for top; then moved back so that the right and bottom edges stay
  // on the screen, and finally a negative left or top becomes 0. Size and
  // z-order stay.
  void CenterWindow(CWnd* alternateOwner = nullptr);

  // A box owned by this window; a null caption gives the application title.
  int MessageBox(const char* text, const char* caption = nullptr, UINT type = MB_OK);

  HWND m_hWnd = nullptr;

 protected:
  // Puts this object in front of a window (from its first message on).
  void Attach(HWND hwnd);
  void Detach();

  // Passes the message being handled to DefWindowProc (a handler's "and the
  // default handling too").
  LRESULT Default();

  // The dispatch: OnWndMsg under the framework's failure handling.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Looks the message up in the map; true when a handler ran.
  virtual bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // After WM_DESTROY has been handled, before the handle dies.
  virtual void OnWindowDestroyed();

 private:
  struct CurrentMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  CurrentMessage current_{};
  bool attached_ = false;  // false for a stand-in of FromHandle

  friend LRESULT AfxCallWndProc(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

// Shows the framework's failure box (used by the dispatch).
void AfxShowInternalFailure();
