// The clipboard-viewer chain, kept as the old system kept it: the window
// system knows only the first viewer; each viewer keeps its own next one and
// passes notifications on.
#pragma once

#include "platform/model/Handles.h"

namespace win {
void ResetClipboardViewer();
// Sends WM_DRAWCLIPBOARD to the first viewer (the clipboard calls this).
void NotifyClipboardViewer();
}  // namespace win
