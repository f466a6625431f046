/*
 * Puts text or a bitmap on the system clipboard and reads text back, retrying through WaitFor
 * while another window has it open. Both writers build a handle and give it to Replace, which
 * opens, empties, fills and closes the clipboard in that order.
 */
#include "tests/win32/clipboard_text.h"

#include <cstring>

#include "tests/win32/app_run.h"

namespace win32_test {
namespace {

// The clipboard belongs to a window of the test's thread while it writes.
HWND Owner() {
  // Writing needs a real window: after EmptyClipboard under a null owner, SetClipboardData fails.
  static HWND owner = ::CreateWindowExA(0, "STATIC", "clipboard owner", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                        nullptr, nullptr);
  return owner;
}

// The program may hold the clipboard open for a moment.
bool Open(HWND owner) {
  return WaitFor([owner] { return ::OpenClipboard(owner) != FALSE; }, 5000);
}

void Replace(UINT format, HANDLE data) {
  if (!Open(Owner())) return;
  ::EmptyClipboard();
  // On success the system owns the handle, so it is not freed here.
  if (data) ::SetClipboardData(format, data);
  ::CloseClipboard();
}

}  // namespace

void SetClipboardText(const std::string& bytes) {
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
  char* into = static_cast<char*>(::GlobalLock(block));
  std::memcpy(into, bytes.c_str(), bytes.size() + 1);
  ::GlobalUnlock(block);
  Replace(CF_TEXT, block);
}

void SetClipboardPicture() {
  HDC screen = ::GetDC(nullptr);
  HBITMAP picture = ::CreateCompatibleBitmap(screen, 4, 4);
  ::ReleaseDC(nullptr, screen);
  Replace(CF_BITMAP, picture);
}

std::optional<std::string> ClipboardText() {
  if (!Open(nullptr)) return std::nullopt;
  std::optional<std::string> text;
  if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
    if (const char* bytes = static_cast<const char*>(::GlobalLock(data))) {
      // Copied while the block is locked, since the pointer is not valid after the clipboard
      // closes.
      text = bytes;
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  return text;
}

std::optional<std::string> ClipboardTextAfter(DWORD sequence) {
  if (!WaitFor([sequence] { return ::GetClipboardSequenceNumber() != sequence; })) return std::nullopt;
  return ClipboardText();
}

}  // namespace win32_test
