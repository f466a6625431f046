// Icons: an icon resource is an id and a picture (XPM rows); a loaded icon is
// a handle to one until DestroyIcon.
#pragma once

#include <cstddef>

#include "platform/win/Types.h"

// Loads icon resource `id`; null when there is none.
HICON LoadIcon(HINSTANCE instance, UINT id);
BOOL DestroyIcon(HICON icon);
// Draws an icon with its top-left corner at (x, y) of the painted window.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);

namespace win {

// The resource id a loaded icon came from, or 0.
int IconIdOf(HICON icon);
// Loaded icons not yet destroyed.
std::size_t LiveIcons();

void ResetIcons();

}  // namespace win
