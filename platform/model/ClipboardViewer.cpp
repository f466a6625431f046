/*
 * Holds the head of the viewer chain and reads it through GetClipboardViewer, so a destroyed first
 * viewer counts as none.
 */
#include "platform/model/ClipboardViewer.h"

#include "platform/model/MessageLoop.h"
#include "platform/api/WinApi.h"
#include "platform/model/Window.h"

namespace win {
namespace {
HWND first = nullptr;
}  // namespace

void NotifyClipboardViewer() {
  if (HWND viewer = GetClipboardViewer()) SendMessage(viewer, WM_DRAWCLIPBOARD, 0, 0);
}

void ResetClipboardViewer() { first = nullptr; }

}  // namespace win

HWND GetClipboardViewer() { return IsWindow(win::first) ? win::first : nullptr; }

HWND SetClipboardViewer(HWND hwnd) {
  // Read before first is overwritten; the new viewer needs it as its next link.
  HWND previous = GetClipboardViewer();
  win::first = hwnd;
  PostMessage(hwnd, WM_DRAWCLIPBOARD, 0, 0);
  return previous;
}

BOOL ChangeClipboardChain(HWND remove, HWND next) {
  HWND viewer = GetClipboardViewer();
  if (!viewer) return FALSE;
  if (viewer == remove) {
    win::first = next;
    return TRUE;
  }
  // Only the viewers know the later links, so the first one has to pass this along.
  SendMessage(viewer, WM_CHANGECBCHAIN, HwndToWParam(remove), HwndToLParam(next));
  return TRUE;
}
