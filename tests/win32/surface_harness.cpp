// The surface tests' harness on the real window system: recording windows of
// a class of its own, the system's EDIT control, the thread's own loop.
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

#include "tests/surface/harness.h"

namespace surface_test {
namespace {

std::vector<Received> received;
std::vector<HWND> made;  // top-level windows of the tests, destroyed by Reset
// Each recording window's behaviour, kept until Reset; the window's user
// data points at it from its first message on.
std::vector<std::unique_ptr<WindowBehaviour>> behaviours;

constexpr char kRecorderClass[] = "KaimojiSurfaceRecorder";

// Where the two systems differ: the real system puts the clipboard's owner
// in the wParam of the WM_DRAWCLIPBOARD it sends the first viewer, the model
// 0 (the message defines no wParam; no viewer uses it). The records say 0,
// so the tables compare the chain's behaviour.
WPARAM AsRecorded(UINT message, WPARAM wParam) { return message == WM_DRAWCLIPBOARD ? 0 : wParam; }

LRESULT CALLBACK Record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    ::SetWindowLongPtrA(hwnd, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
  }
  received.push_back({hwnd, message, AsRecorded(message, wParam), lParam});
  const auto* behaviour = reinterpret_cast<const WindowBehaviour*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  LRESULT result = 0;
  if (behaviour && *behaviour && (*behaviour)(hwnd, message, wParam, lParam, result)) return result;
  return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

void RegisterRecorder() {
  static const bool registered = [] {
    WNDCLASSA type{};
    type.lpfnWndProc = Record;
    type.hInstance = ::GetModuleHandleA(nullptr);
    type.lpszClassName = kRecorderClass;
    return ::RegisterClassA(&type) != 0;
  }();
  (void)registered;
}

}  // namespace

System RunningOn() { return System::Win32; }

HWND CreateRecordingWindow(WindowBehaviour behaviour) {
  RegisterRecorder();
  behaviours.push_back(std::make_unique<WindowBehaviour>(std::move(behaviour)));
  HWND window = ::CreateWindowExA(0, kRecorderClass, "recorder", WS_POPUP | WS_CAPTION, 0, 0, 200, 100, nullptr,
                                  nullptr, ::GetModuleHandleA(nullptr), behaviours.back().get());
  made.push_back(window);
  return window;
}

HWND CreateEditControl(HWND parent, int id, int width, int height) {
  return ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0,
                           width, height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           ::GetModuleHandleA(nullptr), nullptr);
}

std::vector<Received> ReceivedMessages(std::initializer_list<UINT> only) {
  if (only.size() == 0) return received;
  std::vector<Received> chosen;
  std::copy_if(received.begin(), received.end(), std::back_inserter(chosen),
               [&](const Received& r) { return std::find(only.begin(), only.end(), r.message) != only.end(); });
  return chosen;
}

void ClearReceived() { received.clear(); }

void DispatchPosted() {
  MSG message;
  while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
}

// A recording window still in the clipboard-viewer chain leaves it, linking
// the chain past itself, before it is destroyed.
void Reset() {
  for (HWND window : made) {
    if (::GetClipboardViewer() == window) ::ChangeClipboardChain(window, nullptr);
    ::DestroyWindow(window);
  }
  made.clear();
  DispatchPosted();
  behaviours.clear();
  received.clear();
}

}  // namespace surface_test
