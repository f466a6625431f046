// Icons: an icon resource is an id and a picture (XPM rows); a loaded icon is
// a handle to one until DestroyIcon.
#pragma once

#include <cstddef>

#include "platform/model/Handles.h"

namespace win {

// The resource id a loaded icon came from, or 0.
int IconIdOf(HICON icon);
// Loaded icons not yet destroyed.
std::size_t LiveIcons();

void ResetIcons();

}  // namespace win
