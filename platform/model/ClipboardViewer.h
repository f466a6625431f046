// The clipboard-viewer chain, kept as the old system kept it: the window
// system knows only the first viewer; each viewer keeps its own next one and
// passes notifications on.
//
// SetClipboardViewer returns the previous first viewer (the new viewer's
// next one, possibly null) and posts one WM_DRAWCLIPBOARD to the new viewer,
// so it can follow what the clipboard already holds; posted, it arrives
// after the caller's handler has returned. ChangeClipboardChain: when the
// one leaving is the first viewer, `next` becomes the first viewer and
// nobody is told; otherwise the first viewer is sent WM_CHANGECBCHAIN with
// wParam = the one leaving and lParam = next. A first viewer that is
// destroyed without leaving the chain is forgotten: the chain starts empty.
#pragma once

#include "platform/model/Handles.h"

namespace win {
void ResetClipboardViewer();
// Sends WM_DRAWCLIPBOARD to the first viewer (the clipboard calls this).
void NotifyClipboardViewer();
}  // namespace win
