/*
 * Keeps one first-in, first-out queue of posted messages and turns it for every modal run, nested
 * runs included. Work is taken strictly by rank: posted messages, then painting, then freeing
 * destroyed windows and waiting for input.
 */
#include "platform/model/MessageLoop.h"

#include <deque>

#include "platform/model/FrontEnd.h"
#include "platform/model/Paint.h"
#include "platform/model/Window.h"

namespace win {
namespace {

std::deque<MessageRecord> queue;

// A visible window (with visible ancestors) that waits for WM_PAINT.
HWND NextWindowToPaint() {
  for (HWND hwnd : AllWindows()) {
    Window* window = FindWindow(hwnd);
    if (!window->needsPaint) continue;
    bool shown = true;
    // One hidden ancestor is enough to skip the window; its needsPaint stays set, so it is painted
    // once the whole chain is visible.
    for (Window* up = window; up && shown; up = FindWindow(up->parent)) shown = up->visible;
    if (shown) return hwnd;
  }
  return nullptr;
}

}  // namespace

void RunModalLoop(const std::function<bool()>& ended) {
  while (!ended()) {
    if (!queue.empty()) {
      // Copied and removed before delivery, since the handler may post more or turn a nested loop
      // on this same queue.
      MessageRecord next = queue.front();
      queue.pop_front();
      Deliver(next);
    } else if (HWND hwnd = NextWindowToPaint()) {
      FindWindow(hwnd)->needsPaint = false;  // a handler that does not validate is not asked again
      SendMessage(hwnd, WM_PAINT, 0, 0);
    } else {
      FreeDestroyedWindows();
      GetFrontEnd().WaitForInput();
    }
  }
}

std::size_t PostedCount() { return queue.size(); }

void ResetMessageQueue() { queue.clear(); }

}  // namespace win

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(hwnd)) return FALSE;
  win::queue.push_back({hwnd, message, wParam, lParam, true});
  win::GetFrontEnd().MessagePosted();
  return TRUE;
}
