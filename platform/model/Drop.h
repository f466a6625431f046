// Files dropped on a window: full path names as raw file-system bytes.
//
// DragAcceptFiles lets a top-level window take drops; DragQueryFile gives 0
// for a bad index; after DragFinish the handle is no drop.
#pragma once

#include <string>
#include <vector>

#include "platform/model/Handles.h"

namespace win {

// The user drops files on a window: if the window or one of its parents
// takes drops and no modal box blocks it, posts WM_DROPFILES with a new drop
// handle in wParam to that window and returns true.
bool DropFiles(HWND target, std::vector<std::string> paths);

// Drops not yet released with DragFinish.
std::size_t LiveDrops();

void ResetDrops();

}  // namespace win
