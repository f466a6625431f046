// The clipboard-viewer chain, kept as the old system kept it: the window
// system knows only the first viewer; each viewer keeps its own next one and
// passes notifications on.
#pragma once

#include "platform/win/Types.h"

// Makes hwnd the first viewer and returns the previous first viewer (the new
// viewer's next one, possibly null). Posts one WM_DRAWCLIPBOARD to hwnd, so
// the new viewer can follow what the clipboard already holds; posted, it
// arrives after the caller's handler has returned.
HWND SetClipboardViewer(HWND hwnd);

// Takes `remove` out of the chain. If it is the first viewer, `next` becomes
// the first viewer and nobody is told; otherwise the first viewer is sent
// WM_CHANGECBCHAIN with wParam = remove and lParam = next in the low word.
BOOL ChangeClipboardChain(HWND remove, HWND next);

// The first viewer. A first viewer that is destroyed without leaving the
// chain is forgotten: the chain then starts empty.
HWND GetClipboardViewer();

namespace win {
void ResetClipboardViewer();
// Sends WM_DRAWCLIPBOARD to the first viewer (the clipboard calls this).
void NotifyClipboardViewer();
}  // namespace win
