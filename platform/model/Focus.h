// The keyboard focus and the active top-level window.
#pragma once

#include "platform/win/Types.h"

// Gives the focus to a window (or to none); returns the window that had it.
HWND SetFocus(HWND hwnd);
HWND GetFocus();

// Brings a top-level window to the front as the active window; returns the
// window that was active.
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();

namespace win {
void ResetFocus();
}  // namespace win
