/*
 * Owns the window records and routes messages to them. Callers hold handles, and FindWindow turns
 * a handle into its record or null. SendMessage and the modal loop both go through Deliver, which
 * tries the window's hook before DefaultProc. Destroying a window takes it out of the handle table
 * at once, but its record is kept until no delivery is using it and the loop is idle.
 */
#include "platform/model/Window.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/model/Focus.h"
#include "platform/model/FrontEnd.h"
#include "platform/model/Paint.h"
#include "platform/model/Screen.h"

namespace win {
namespace {

// Keeps handles within 16 bits, because WM_CHANGECBCHAIN carries one in the low word of lParam.
constexpr std::uintptr_t kHandleLimit = 0x10000;

// Only ever grows, even across ResetWindows, so a stale handle cannot name a newer window.
std::uintptr_t nextHandle = 1;
std::map<std::uintptr_t, std::unique_ptr<Window>> windows;  // by handle: creation order
// Destroyed windows wait here until the message loop is idle and no message
// to them is still being handled, so a handler that destroys its own window
// never returns into freed memory.
std::vector<std::unique_ptr<Window>> destroyed;

// Counts a message being handled by a window, for as long as it is.
class InDelivery {
 public:
  // The reference stays valid if the handler destroys the window: only the owning pointer moves to
  // destroyed, not the Window itself.
  explicit InDelivery(Window& window) : window_(window) { ++window_.deliveries; }
  ~InDelivery() { --window_.deliveries; }
  InDelivery(const InDelivery&) = delete;
  InDelivery& operator=(const InDelivery&) = delete;

 private:
  Window& window_;
};

// Sends WM_DESTROY to a parent before its children, while the handle still works, and removes the
// children's records before the parent's.
void DestroyTree(HWND hwnd) {
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  // ChildrenOf returns a copy, which the recursion needs because it erases from the table. The
  // list is made after WM_DESTROY, so children that the handler destroyed are not in it.
  for (HWND child : ChildrenOf(hwnd)) DestroyTree(child);
  auto found = windows.find(HandleValue(hwnd));
  // The handler, or one of a child's, may already have destroyed this window; its record must not
  // be moved twice.
  if (found == windows.end()) return;
  destroyed.push_back(std::move(found->second));
  windows.erase(found);
  GetFrontEnd().WindowDestroyed(hwnd);
}

}  // namespace

LRESULT Window::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT:
      text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      Draw();
      return TRUE;
    case WM_GETTEXT: {
      if (wParam == 0) return 0;
      // wParam counts the NUL: "Hello" with wParam 4 copies "Hel" and returns 3.
      std::size_t count = std::min<std::size_t>(text.size(), wParam - 1);
      char* buffer = reinterpret_cast<char*>(lParam);
      std::memcpy(buffer, text.data(), count);
      buffer[count] = '\0';
      return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(text.size());
    case WM_SETREDRAW:
      return OnSetRedraw(wParam != 0);
    case WM_PAINT:
      needsPaint = false;
      Draw();
      return 0;
    default:
      return 0;
  }
}

LRESULT Window::OnSetRedraw(bool on) {
  redraw = on;
  if (on && stale) Draw();
  return 0;
}

// While redraw is off, changes are only noted in stale; turning it on again then draws once for
// all of them.
void Window::Draw() {
  if (!redraw) {
    stale = true;
    return;
  }
  stale = false;
  GetFrontEnd().Draw(handle);
}

HWND CreateWindowFrom(std::unique_ptr<Window> window) {
  // Once the handles run out, the caller gets null and the window passed in is freed.
  if (nextHandle >= kHandleLimit) return nullptr;
  HWND hwnd = HandleFromValue<HWND>(nextHandle++);
  window->handle = hwnd;
  windows[HandleValue(hwnd)] = std::move(window);
  GetFrontEnd().WindowCreated(hwnd);
  return hwnd;
}

Window* FindWindow(HWND hwnd) {
  auto found = windows.find(HandleValue(hwnd));
  return found == windows.end() ? nullptr : found->second.get();
}

std::vector<HWND> AllWindows() {
  std::vector<HWND> all;
  for (const auto& [value, window] : windows) all.push_back(window->handle);
  return all;
}

std::vector<HWND> ChildrenOf(HWND parent) {
  std::vector<HWND> children;
  for (const auto& [value, window] : windows) {
    // Top-level windows have a null parent, so without the second test a null argument would
    // return all of them as children.
    if (window->parent == parent && parent) children.push_back(window->handle);
  }
  return children;
}

// Follows parents only, not owners, so an owned dialog is its own top level. An unknown handle
// gives null.
HWND TopLevelOf(HWND hwnd) {
  Window* window = FindWindow(hwnd);
  while (window && window->parent) window = FindWindow(window->parent);
  return window ? window->handle : nullptr;
}

LRESULT Deliver(const MessageRecord& record) {
  Window* window = FindWindow(record.hwnd);
  if (!window) return 0;
  GetFrontEnd().MessageDelivered(record);
  const InDelivery inDelivery(*window);
  // A hook that passes a message on through DefWindowProc reaches DefaultProc directly and is not
  // called again for it.
  if (window->hook) return window->hook->WindowProc(record.hwnd, record.message, record.wParam, record.lParam);
  return window->DefaultProc(record.message, record.wParam, record.lParam);
}

void FreeDestroyedWindows() {
  // A modal loop started inside a handler can be idle while that handler is still running, so the
  // delivery count is checked for each record.
  std::erase_if(destroyed, [](const std::unique_ptr<Window>& window) { return window->deliveries == 0; });
}

std::size_t WindowRecordCount() { return windows.size() + destroyed.size(); }

void ResetWindows() {
  windows.clear();
  destroyed.clear();
}

}  // namespace win

using win::FindWindow;

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return win::Deliver({hwnd, message, wParam, lParam, false});
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  win::Window* window = FindWindow(hwnd);
  return window ? window->DefaultProc(message, wParam, lParam) : 0;
}

BOOL DestroyWindow(HWND hwnd) {
  if (!FindWindow(hwnd)) return FALSE;
  win::DestroyTree(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return FindWindow(hwnd) != nullptr; }

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  win::Window* window = FindWindow(hwnd);
  if (!window) return FALSE;
  bool wasDisabled = !window->enabled;
  window->enabled = enable != FALSE;
  // A disabled window cannot keep the focus.
  if (!window->enabled && GetFocus() == hwnd) SetFocus(nullptr);
  // Equal values mean a change: was disabled and is now enabled, or was enabled and is now
  // disabled.
  if (wasDisabled == window->enabled) window->Draw();
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  win::Window* window = FindWindow(hwnd);
  return window && window->enabled;
}

BOOL ShowWindow(HWND hwnd, int command) {
  win::Window* window = FindWindow(hwnd);
  if (!window) return FALSE;
  bool wasVisible = window->visible;
  bool wasIconic = window->iconic;
  switch (command) {
    case SW_HIDE: window->visible = false; break;
    case SW_SHOW: window->visible = true; break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE: window->visible = true; window->iconic = true; break;
    case SW_SHOWNORMAL:
    case SW_RESTORE: window->visible = true; window->iconic = false; break;
    default: break;
  }
  if (window->visible != wasVisible || window->iconic != wasIconic) {
    InvalidateRect(hwnd, nullptr, TRUE);
    // Showing or minimizing a window affects what its children show, so its direct children are
    // marked for painting too.
    for (HWND child : win::ChildrenOf(hwnd)) InvalidateRect(child, nullptr, TRUE);
    window->Draw();
  }
  return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
  win::Window* window = FindWindow(hwnd);
  return window && window->visible;
}

BOOL IsIconic(HWND hwnd) {
  win::Window* window = FindWindow(hwnd);
  return window && window->iconic;
}

HWND GetParent(HWND hwnd) {
  win::Window* window = FindWindow(hwnd);
  if (!window) return nullptr;
  return window->parent ? window->parent : window->owner;
}

// Sent for every change of the edit text (through EN_CHANGE), so it walks the
// table in place rather than building the list of children.
HWND GetDlgItem(HWND dialog, int id) {
  // Without this check a null dialog would match top-level windows, whose parent is null.
  if (!dialog) return nullptr;
  for (const auto& [value, window] : win::windows) {
    // Only direct children are searched; if two share an id, the one created first is returned.
    if (window->parent == dialog && window->id == id) return window->handle;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  win::Window* window = FindWindow(hwnd);
  return window ? window->id : 0;
}

int GetWindowTextLength(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

int GetWindowText(HWND hwnd, char* buffer, int max) {
  if (max <= 0) return 0;
  // Leaves an empty string when the window is gone or its handler writes nothing.
  buffer[0] = '\0';
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buffer)));
}

BOOL SetWindowText(HWND hwnd, const char* text) {
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  win::Window* window = FindWindow(hwnd);
  if (!window) return FALSE;
  *rect = window->rect;
  // A child's rect is relative to its parent, so each ancestor's corner is added: {10, 20, 60, 40}
  // in a top-level window at (100, 50) gives {110, 70, 160, 90}.
  for (win::Window* up = FindWindow(window->parent); up; up = FindWindow(up->parent)) {
    rect->left += up->rect.left;
    rect->right += up->rect.left;
    rect->top += up->rect.top;
    rect->bottom += up->rect.top;
  }
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  win::Window* window = FindWindow(hwnd);
  if (!window) return FALSE;
  *rect = {0, 0, Width(window->rect), Height(window->rect)};
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  win::Window* window = FindWindow(hwnd);
  if (!window) return FALSE;
  // Stored as edges, not as a size: x 5 and width 20 give right 25. Children need no update, as
  // their positions are relative.
  window->rect = {x, y, x + width, y + height};
  if (repaint) InvalidateRect(hwnd, nullptr, TRUE);
  window->Draw();
  return TRUE;
}
