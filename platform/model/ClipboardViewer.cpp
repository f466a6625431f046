#include "platform/win/ClipboardViewer.h"

#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"
#include "platform/win/Window.h"

namespace win {
namespace {
HWND first = nullptr;
}  // namespace

void NotifyClipboardViewer() {
  if (HWND viewer = GetClipboardViewer()) SendMessage(viewer, WM_DRAWCLIPBOARD);
}

void ResetClipboardViewer() { first = nullptr; }

}  // namespace win

HWND GetClipboardViewer() { return IsWindow(win::first) ? win::first : nullptr; }

HWND SetClipboardViewer(HWND hwnd) {
  HWND previous = GetClipboardViewer();
  win::first = hwnd;
  PostMessage(hwnd, WM_DRAWCLIPBOARD);
  return previous;
}

BOOL ChangeClipboardChain(HWND remove, HWND next) {
  HWND viewer = GetClipboardViewer();
  if (!viewer) return FALSE;
  if (viewer == remove) {
    win::first = next;
    return TRUE;
  }
  SendMessage(viewer, WM_CHANGECBCHAIN, HwndToWParam(remove), HwndToLowWord(next));
  return TRUE;
}
