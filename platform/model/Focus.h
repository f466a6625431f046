// The keyboard focus and the active top-level window.
#pragma once

#include "platform/model/Handles.h"

namespace win {
void ResetFocus();
}  // namespace win
