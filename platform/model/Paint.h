// Painting: a window that needs it gets WM_PAINT when the queue is empty; its
// handler paints between BeginPaint and EndPaint, which validates it.
#pragma once

#include "platform/win/Types.h"

inline constexpr int MM_TEXT = 1;

struct PAINTSTRUCT {
  HDC hdc = nullptr;
  RECT rcPaint{};
};

// Marks the window as needing WM_PAINT.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
// Sends WM_PAINT now if the window needs it.
BOOL UpdateWindow(HWND hwnd);

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
int SetMapMode(HDC dc, int mode);

namespace win {
// The window a device context paints, or null.
HWND WindowOfDC(HDC dc);
}  // namespace win
