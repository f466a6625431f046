/*
 * Keeps a hidden window in the clipboard-viewer chain and records what reaches it. Procedure ties
 * the window to its object through the user data set at WM_NCCREATE and hands messages to Handle,
 * which counts, records and forwards. Leave gives the system next_ as the window that follows, so
 * Handle has to keep it up to date while the viewer is in the chain.
 */
#include "tests/win32/test_viewer.h"

namespace win32_test {
namespace {

constexpr char kClass[] = "KaimojiTestViewer";

void RegisterOnce(WNDPROC procedure) {
  static const bool registered = [procedure] {
    WNDCLASSA type{};
    type.lpfnWndProc = procedure;
    type.hInstance = ::GetModuleHandleA(nullptr);
    type.lpszClassName = kClass;
    return ::RegisterClassA(&type) != 0;
  }();
  (void)registered;
}

}  // namespace

TestViewer::TestViewer() {
  RegisterOnce(Procedure);
  // A hidden top-level window: message-only windows take no part in the chain.
  window_ = ::CreateWindowExA(0, kClass, "test viewer", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                              ::GetModuleHandleA(nullptr), this);
}

TestViewer::~TestViewer() {
  Leave();
  ::DestroyWindow(window_);
}

void TestViewer::Join() {
  next_ = ::SetClipboardViewer(window_);
  joined_ = true;
}

void TestViewer::Leave() {
  if (!joined_) return;
  joined_ = false;
  ::ChangeClipboardChain(window_, next_);
}

LRESULT CALLBACK TestViewer::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* created = static_cast<TestViewer*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    // Set here because Handle passes window_ to DefWindowProcA before CreateWindowExA has
    // returned.
    created->window_ = window;
    ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
  }
  auto* viewer = reinterpret_cast<TestViewer*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
  // Messages sent before WM_NCCREATE find no object and get the default handling.
  return viewer ? viewer->Handle(message, wParam, lParam) : ::DefWindowProcA(window, message, wParam, lParam);
}

LRESULT TestViewer::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DRAWCLIPBOARD:
      ++draws_;
      if (next_) ::SendMessageA(next_, message, wParam, lParam);
      return 0;
    case WM_CHANGECBCHAIN: {
      const auto removed = reinterpret_cast<HWND>(wParam);
      const auto after = reinterpret_cast<HWND>(lParam);
      changes_.emplace_back(removed, after);
      // If the next viewer B leaves and C follows it, next_ becomes C and the message stops here;
      // another viewer's departure is passed along.
      if (removed == next_) {
        next_ = after;
      } else if (next_) {
        ::SendMessageA(next_, message, wParam, lParam);
      }
      return 0;
    }
    default:
      return ::DefWindowProcA(window_, message, wParam, lParam);
  }
}

}  // namespace win32_test
