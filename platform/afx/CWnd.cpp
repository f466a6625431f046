// CWnd's calls on its window, the same over every window system.
#include "platform/afx/CWnd.h"

#include "platform/afx/CWinApp.h"

extern const unsigned char afx_internal_failure_text[];

// Only the address of the base table is stored, so the order in which files initialise their
// statics does not matter here.
const MessageMap CWnd::messageMap{&CCmdTarget::messageMap, {}};

const MessageMap* CWnd::GetMessageMap() const { return &messageMap; }

// Handlers return nothing, so the 0 set first is the result of a handled message; false leaves the
// message to the caller.
bool CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  // The low word is the command or control id, the high word the notification code.
  if (message == WM_COMMAND) return OnCmdMsg(LOWORD(wParam), HIWORD(wParam), wParam, lParam);
  // The virtual GetMessageMap starts the search at the most derived table. Code and id are passed
  // as 0 because Find compares them for WM_COMMAND only.
  const MessageMapEntry* entry = GetMessageMap()->Find(message, 0, 0);
  if (!entry) return false;
  entry->call(*this, wParam, lParam);
  return true;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The :: is needed here and below: inside the class, the plain name would find the member
  // instead of the system's function.
  return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() { return DefWindowProc(current_.message, current_.wParam, current_.lParam); }

// The application's pointer is cleared only if it names this object, so closing another window
// leaves the main window in place.
void CWnd::OnWindowDestroyed() {
  if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
  Detach();
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendChangeCbChain(HWND removed, HWND next) {
  return ::SendMessage(m_hWnd, WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(removed), reinterpret_cast<LPARAM>(next));
}

void CWnd::SetRedraw(BOOL redraw) { ::SendMessage(m_hWnd, WM_SETREDRAW, static_cast<WPARAM>(redraw), 0); }

BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
BOOL CWnd::DestroyWindow() { return ::DestroyWindow(m_hWnd); }

// A negative length is turned into 0 here, since the cast would make it a huge size.
std::size_t CWnd::GetWindowTextLength() const {
  const int length = ::GetWindowTextLength(m_hWnd);
  return length > 0 ? static_cast<std::size_t>(length) : 0;
}

std::size_t CWnd::GetWindowText(char* buffer, std::size_t max) const {
  // The system call takes an int, so a larger max is capped rather than narrowed to a wrong or
  // negative size.
  const int size = max > INT_MAX ? INT_MAX : static_cast<int>(max);
  const int copied = ::GetWindowText(m_hWnd, buffer, size);
  return copied > 0 ? static_cast<std::size_t>(copied) : 0;
}

void CWnd::GetWindowText(CString& text) const {
  // The system call counts the NUL in its size: a text of 5 bytes is fetched with 6.
  int length = static_cast<int>(GetWindowTextLength());
  ::GetWindowText(m_hWnd, text.GetBufferSetLength(length), length + 1);
  text.ReleaseBuffer();
}

void CWnd::SetWindowText(const char* text) { ::SetWindowText(m_hWnd, text); }

void CWnd::GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}
void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
void CWnd::DragAcceptFiles(BOOL accept) { ::DragAcceptFiles(m_hWnd, accept); }

void CWnd::CenterWindow(CWnd* alternateOwner) {
  RECT window{};
  ::GetWindowRect(m_hWnd, &window);
  const int width = window.right - window.left;
  const int height = window.bottom - window.top;
  const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
  // For a top-level window this is its owner, for a child its parent.
  HWND reference = alternateOwner ? alternateOwner->m_hWnd : ::GetParent(m_hWnd);
  RECT area{0, 0, screenWidth, screenHeight};
  // Without a valid reference window, area stays the whole screen.
  if (::IsWindow(reference)) ::GetWindowRect(reference, &area);
  // With a reference from 100 to 500 and a width of 300, left is 100 + 200 - 150 = 150.
  int left = area.left + (area.right - area.left) / 2 - width / 2;
  int top = area.top + (area.bottom - area.top) / 2 - height / 2;
  if (left + width > screenWidth) left = screenWidth - width;
  if (top + height > screenHeight) top = screenHeight - height;
  // This must follow the right-edge step: a window 1200 wide on a screen of 1024 gets -176 there
  // and 0 here, which keeps its left edge visible.
  if (left < 0) left = 0;
  if (top < 0) top = 0;
  ::MoveWindow(m_hWnd, left, top, width, height, TRUE);
}

int CWnd::MessageBox(const char* text, const char* caption, UINT type) {
  // A null caption passed on would show "Error" as the title.
  return ::MessageBox(m_hWnd, text, caption ? caption : AfxGetAppName(), type);
}

void AfxShowInternalFailure() {
  // With no main window the box is shown without an owner.
  CWnd* main = AfxGetMainWnd();
  ::MessageBox(main ? main->m_hWnd : nullptr, reinterpret_cast<const char*>(afx_internal_failure_text),
               AfxGetAppName(), MB_ICONHAND);
}
