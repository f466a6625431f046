// The screen: a size that tests set, and fixed dialog base units, so every
// position in pixels is known.
//
// A dialog unit is a quarter of the base width horizontally and an eighth of
// the base height vertically, whatever font a template names: x pixels =
// units * 8 / 4, y pixels = units * 16 / 8 (rounded toward zero).
#pragma once

#include "platform/model/Handles.h"

namespace win {

inline constexpr SIZE kDialogBaseUnits{8, 16};
inline constexpr SIZE kDefaultScreen{640, 480};
inline constexpr int kEditLineHeight = 16;  // pixels per line of an edit control

void SetScreenSize(SIZE size);
SIZE ScreenSize();

// Dialog units to pixels.
RECT MapDialogRect(int x, int y, int cx, int cy);

}  // namespace win
