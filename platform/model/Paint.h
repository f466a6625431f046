// Painting: a window that needs it gets WM_PAINT when the queue is empty; its
// handler paints between BeginPaint and EndPaint, which validates it.
#pragma once

#include "platform/model/Handles.h"

namespace win {
// The window a device context paints, or null.
HWND WindowOfDC(HDC dc);
}  // namespace win
