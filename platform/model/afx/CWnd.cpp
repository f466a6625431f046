#include "platform/afx/CWnd.h"

#include <map>
#include <memory>

#include "platform/afx/CWinApp.h"
#include "platform/win/Drop.h"
#include "platform/win/Focus.h"
#include "platform/win/FrontEnd.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Paint.h"
#include "platform/win/Screen.h"

extern const unsigned char afx_internal_failure_text[];

namespace {

// Stand-ins for windows that no CWnd is attached to, kept while their window lives.
std::map<HWND, std::unique_ptr<CWnd>> standIns;

void ForgetDeadStandIns() {
  std::erase_if(standIns, [](const auto& entry) { return !IsWindow(entry.first); });
}

}  // namespace

const MessageMap CWnd::messageMap{&CCmdTarget::messageMap, {}};

const MessageMap* CWnd::GetMessageMap() const { return &messageMap; }

CWnd::~CWnd() {
  if (attached_ && IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
  Detach();
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  win::Window* window = win::FindWindow(hwnd);
  if (!window) return nullptr;
  if (auto* attached = dynamic_cast<CWnd*>(window->hook)) return attached;
  ForgetDeadStandIns();
  std::unique_ptr<CWnd>& standIn = standIns[hwnd];
  if (!standIn) {
    standIn = std::make_unique<CWnd>();
    standIn->m_hWnd = hwnd;
  }
  return standIn.get();
}

void CWnd::Attach(HWND hwnd) {
  if (win::Window* window = win::FindWindow(hwnd)) window->hook = this;
  m_hWnd = hwnd;
  attached_ = true;
}

void CWnd::Detach() {
  if (!attached_) return;
  if (win::Window* window = win::FindWindow(m_hWnd); window && window->hook == this) window->hook = nullptr;
  attached_ = false;
  m_hWnd = nullptr;
}

LRESULT CWnd::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_hWnd) {  // the first message of a window created with this object as hook
    m_hWnd = hwnd;
    attached_ = true;
  }
  CurrentMessage outer = current_;
  current_ = {message, wParam, lParam};
  LRESULT result = 0;
  bool failed = false;
  try {
    if (!OnWndMsg(message, wParam, lParam, result)) result = DefWindowProc(message, wParam, lParam);
  } catch (const win::FrontEndClosed&) {
    current_ = outer;
    throw;
  } catch (...) {
    failed = true;  // the box is shown once the exception is gone
  }
  current_ = outer;
  if (message == WM_DESTROY) OnWindowDestroyed();
  if (failed) {
    AfxShowInternalFailure();
    result = 0;
  }
  return result;
}

bool CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  if (message == WM_COMMAND) return OnCmdMsg(LOWORD(wParam), HIWORD(wParam), wParam, lParam);
  const MessageMapEntry* entry = GetMessageMap()->Find(message, 0, 0);
  if (!entry) return false;
  entry->call(*this, wParam, lParam);
  return true;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() { return DefWindowProc(current_.message, current_.wParam, current_.lParam); }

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

std::size_t CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }

std::size_t CWnd::GetWindowText(char* buffer, std::size_t max) const { return ::GetWindowText(m_hWnd, buffer, max); }

void CWnd::GetWindowText(CString& text) const {
  int length = static_cast<int>(GetWindowTextLength());
  ::GetWindowText(m_hWnd, text.GetBufferSetLength(length), static_cast<std::size_t>(length) + 1);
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
  int width = window.Width();
  int height = window.Height();
  SIZE screen = win::ScreenSize();
  HWND reference = alternateOwner ? alternateOwner->m_hWnd : ::GetParent(m_hWnd);
  RECT area{0, 0, screen.cx, screen.cy};
  if (IsWindow(reference)) ::GetWindowRect(reference, &area);
  int left = area.left + area.Width() / 2 - width / 2;
  int top = area.top + area.Height() / 2 - height / 2;
  if (left + width > screen.cx) left = screen.cx - width;
  if (top + height > screen.cy) top = screen.cy - height;
  if (left < 0) left = 0;
  if (top < 0) top = 0;
  ::MoveWindow(m_hWnd, left, top, width, height, TRUE);
}

int CWnd::MessageBox(const char* text, const char* caption, UINT type) {
  return ::MessageBox(m_hWnd, text, caption ? caption : AfxGetAppName(), type);
}

void AfxShowInternalFailure() {
  CWnd* main = AfxGetMainWnd();
  ::MessageBox(main ? main->m_hWnd : nullptr, reinterpret_cast<const char*>(afx_internal_failure_text),
               AfxGetAppName(), MB_ICONHAND);
}
