/*
 * Passes both clipboard chain messages on to the window in next, and relinks next when that window
 * leaves.
 */
#include "platform/headless/ForeignViewer.h"

namespace headless {

LRESULT ForeignViewer::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DRAWCLIPBOARD: OnDrawClipboard(); return 0;
    case WM_CHANGECBCHAIN: OnChangeCbChain(HwndFromWParam(wParam), HwndFromLParam(lParam)); return 0;
    default: return Window::DefaultProc(message, wParam, lParam);
  }
}

void ForeignViewer::OnDrawClipboard() {
  if (IsWindow(next)) SendMessage(next, WM_DRAWCLIPBOARD, 0, 0);
}

void ForeignViewer::OnChangeCbChain(HWND removed, HWND after) {
  // In a chain A, B, C, when B leaves, A takes C as next and the message stops there.
  if (removed == next) {
    next = after;
  } else if (IsWindow(next)) {
    SendMessage(next, WM_CHANGECBCHAIN, HwndToWParam(removed), HwndToLParam(after));
  }
}

}  // namespace headless
