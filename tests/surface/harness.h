// What the surface's sequence tests need of the window system that runs
// them, beyond the surface itself. Each implementation provides these (the
// model in model_harness.cpp); the tests include nothing else of it, so the
// same tests run on every implementation, the way a window system's own
// conformance tests run on two systems. Everything runs on the test's thread.
#pragma once

#include <functional>
#include <initializer_list>
#include <ostream>
#include <vector>

#include "platform/api/WinApi.h"

namespace surface_test {

// One message as a recording window received it, sent or posted.
struct Received {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  friend bool operator==(const Received&, const Received&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Received& r) {
    return out << "{window " << r.hwnd << ", message 0x" << std::hex << r.message << ", wParam 0x" << r.wParam
               << ", lParam 0x" << r.lParam << std::dec << '}';
  }
};

// Which system runs the tests, for the rows of a table where the two differ.
enum class System { Model, Win32 };
System RunningOn();

// What a test's window does with a message after recording it: true when it
// handled it (its result in `result`), false to leave it to DefWindowProc.
using WindowBehaviour = std::function<bool(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)>;

// A hidden top-level window that records every message it receives, hands
// it to `behaviour` and leaves the rest to DefWindowProc.
HWND CreateRecordingWindow(WindowBehaviour behaviour = {});

// A multi-line edit control (ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL,
// visible) with control id `id`, `width` x `height` pixels, child of `parent`.
HWND CreateEditControl(HWND parent, int id, int width, int height);

// What the recording windows received since the last ClearReceived, in
// order; with `only`, just those messages.
std::vector<Received> ReceivedMessages(std::initializer_list<UINT> only = {});
void ClearReceived();

// Dispatches what is posted to this program's windows until nothing is left.
void DispatchPosted();

// Undoes what a test made: its windows destroyed, the clipboard-viewer chain
// left, the records cleared.
void Reset();

}  // namespace surface_test
