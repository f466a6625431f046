// The surface tests' harness on the model.
#include <algorithm>
#include <memory>
#include <utility>

#include "platform/model/WindowSystem.h"
#include "tests/surface/harness.h"

namespace surface_test {
namespace {

// One log for all recording windows, so the order of messages between windows is kept too.
std::vector<Received> received;

// Records every message of a recording window, then hands it on.
class Recorder final : public win::WindowHook {
 public:
  explicit Recorder(WindowBehaviour behaviour) : behaviour_(std::move(behaviour)) {}
  LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    // Recorded before the behaviour runs: a message that the behaviour sends on to another window
    // then stands after the one that caused it.
    received.push_back({hwnd, message, wParam, lParam});
    LRESULT result = 0;
    if (behaviour_ && behaviour_(hwnd, message, wParam, lParam, result)) return result;
    return DefWindowProc(hwnd, message, wParam, lParam);
  }

 private:
  WindowBehaviour behaviour_;
};

// One recorder per recording window, kept until Reset.
std::vector<std::unique_ptr<Recorder>> recorders;

}  // namespace

System RunningOn() { return System::Model; }

HWND CreateRecordingWindow(WindowBehaviour behaviour) {
  // The window gets a plain pointer to its recorder. The recorder is allocated on its own, so the
  // pointer stays good when the vector grows.
  recorders.push_back(std::make_unique<Recorder>(std::move(behaviour)));
  auto window = std::make_unique<win::Window>();
  window->style = WS_POPUP | WS_CAPTION;
  window->rect = {0, 0, 200, 100};
  window->hook = recorders.back().get();
  return win::CreateWindowFrom(std::move(window));
}

// No Recorder is attached here, so the log shows the control only through the notices its parent
// receives.
HWND CreateEditControl(HWND parent, int id, int width, int height) {
  auto edit = std::make_unique<win::EditControl>();
  edit->parent = parent;
  edit->id = id;
  edit->style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL;
  edit->visible = true;
  edit->rect = {0, 0, width, height};
  return win::CreateWindowFrom(std::move(edit));
}

std::vector<Received> ReceivedMessages(std::initializer_list<UINT> only) {
  // An empty list means no filter, not an empty result.
  if (only.size() == 0) return received;
  std::vector<Received> chosen;
  std::copy_if(received.begin(), received.end(), std::back_inserter(chosen),
               [&](const Received& r) { return std::find(only.begin(), only.end(), r.message) != only.end(); });
  return chosen;
}

void ClearReceived() { received.clear(); }

void DispatchPosted() {
  win::RunModalLoop([] { return win::PostedCount() == 0; });
}

void Reset() {
  // The windows go before the recorders they point to, and the log is cleared last, so nothing
  // recorded during the reset reaches the next test.
  win::ResetWindowSystem();
  recorders.clear();
  received.clear();
}

}  // namespace surface_test
