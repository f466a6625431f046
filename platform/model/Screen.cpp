/*
 * Stores the screen size that GetSystemMetrics reports and converts dialog units to pixels.
 */
#include "platform/model/Screen.h"

namespace win {
namespace {
SIZE screen = kDefaultScreen;
}  // namespace

void SetScreenSize(SIZE size) { screen = size; }
SIZE ScreenSize() { return screen; }

RECT MapDialogRect(int x, int y, int cx, int cy) {
  int left = x * kDialogBaseUnits.cx / 4;
  int top = y * kDialogBaseUnits.cy / 8;
  // Width and height are converted on their own and added to the converted corner: (10, 5, 50, 14)
  // gives left 20, top 10, right 120, bottom 38.
  return {left, top, left + cx * kDialogBaseUnits.cx / 4, top + cy * kDialogBaseUnits.cy / 8};
}

}  // namespace win

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: return win::ScreenSize().cx;
    case SM_CYSCREEN: return win::ScreenSize().cy;
    default: return 0;
  }
}

BOOL EqualRect(const RECT* a, const RECT* b) {
  return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
