/*
 * Runs KaimojiMain on a second thread and drives its dialog from the test's thread by finding
 * windows and posting messages to them. The constructor starts the thread and waits for a shown
 * dialog without an owner; later calls start from that handle or from the thread id, and the
 * destructor closes what is still shown before it joins. The program's thread writes the id, exit
 * code and ended flag, which the test's thread polls through WaitFor.
 */
#include "tests/win32/app_run.h"

#include <vector>

#include "app/CTheApp.h"

namespace win32_test {
namespace {

// The dialog manager's window class.
bool IsDialog(HWND window) {
  char name[16] = {};
  ::GetClassNameA(window, name, sizeof name);
  return std::string(name) == "#32770";
}

std::vector<HWND> ThreadWindows(DWORD thread) {
  std::vector<HWND> windows;
  ::EnumThreadWindows(
      thread,
      [](HWND window, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

HWND ShownDialogOwnedBy(DWORD thread, HWND owner) {
  for (HWND window : ThreadWindows(thread)) {
    if (IsDialog(window) && ::IsWindowVisible(window) && ::GetWindow(window, GW_OWNER) == owner) return window;
  }
  return nullptr;
}

}  // namespace

// Messages are drained before each test of `done`, and `done` is tested before the deadline, so
// even a wait of 0 milliseconds tests it once. The 5 ms limit on the sleep keeps the polling going
// when the program changes state without sending this thread a message.
bool WaitFor(const std::function<bool()>& done, DWORD milliseconds) {
  const ULONGLONG end = ::GetTickCount64() + milliseconds;
  for (;;) {
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&message);
      ::DispatchMessageA(&message);
    }
    if (done()) return true;
    const ULONGLONG now = ::GetTickCount64();
    if (now >= end) return false;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

std::string TextOf(HWND window) {
  const int length = ::GetWindowTextLengthA(window);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  // The text may change between the two calls, so the count really copied decides the final
  // length.
  const int copied = ::GetWindowTextA(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

AppRun::AppRun() {
  thread_ = std::thread([this] {
    thread_id_ = ::GetCurrentThreadId();
    exit_code_ = KaimojiMain();
    // Set last, so that a thread seeing `ended_` true also sees the final exit code.
    ended_ = true;
  });
  WaitFor([this] {
    dialog_ = thread_id_ ? ShownDialogOwnedBy(thread_id_, nullptr) : nullptr;
    return dialog_ != nullptr || ended_;
  });
}

AppRun::~AppRun() {
  // Boxes first, innermost last shown: each is cancelled until only the main
  // dialog is left, then it is ended.
  while (!ended_ && thread_id_) {
    HWND inner = nullptr;
    for (HWND owner = dialog_;;) {
      HWND owned = ShownDialogOwnedBy(thread_id_, owner);
      if (!owned) break;
      inner = owner = owned;
    }
    ::PostMessageA(inner ? inner : dialog_, WM_COMMAND, IDCANCEL, 0);
    // Returns early once the program ends; otherwise the next pass looks for the innermost dialog
    // afresh and posts again.
    WaitFor([this] { return ended_.load(); }, 500);
  }
  thread_.join();
}

void AppRun::Click(int id) const { ::PostMessageA(Item(id), BM_CLICK, 0, 0); }

void AppRun::Key(HWND window, UINT key) const {
  // For Enter, scan code 0x1C gives 0x001C0001 for the press and 0xC01C0001 for the release, whose
  // top bits mark a key that was down and is let go.
  const UINT scan = ::MapVirtualKeyA(key, MAPVK_VK_TO_VSC);
  ::PostMessageA(window, WM_KEYDOWN, key, 1 | (scan << 16));
  ::PostMessageA(window, WM_KEYUP, key, 1 | (scan << 16) | 0xC0000000u);
}

HWND AppRun::Focus() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return ::GetGUIThreadInfo(thread_id_, &info) ? info.hwndFocus : nullptr;
}

HWND AppRun::DialogOwnedBy(HWND owner) const { return ShownDialogOwnedBy(thread_id_, owner); }

HWND AppRun::WaitForDialogOwnedBy(HWND owner, DWORD milliseconds) const {
  HWND found = nullptr;
  WaitFor([&] { return (found = ShownDialogOwnedBy(thread_id_, owner)) != nullptr; }, milliseconds);
  return found;
}

bool AppRun::WaitForEnd(DWORD milliseconds) {
  return WaitFor([this] { return ended_.load(); }, milliseconds);
}

// The box's text is its static control 0xFFFF.
std::string BoxText(HWND box) { return TextOf(::GetDlgItem(box, 0xFFFF)); }

// The icon is its static control 0x440, shown only when the box has one.
HICON BoxIcon(HWND box) {
  HWND icon = ::GetDlgItem(box, 0x440);
  if (!icon || !::IsWindowVisible(icon)) return nullptr;
  return reinterpret_cast<HICON>(::SendMessageA(icon, STM_GETICON, 0, 0));
}

void Answer(HWND box, int id) { ::PostMessageA(box, WM_COMMAND, static_cast<WPARAM>(id), 0); }

}  // namespace win32_test
