// Files dropped on a window: full path names as raw file-system bytes.
#pragma once

#include <string>
#include <vector>

#include "platform/win/Types.h"

// Lets a top-level window (or stops it from) taking drops.
void DragAcceptFiles(HWND hwnd, BOOL accept);

// With index 0xFFFFFFFF: the number of files. With a null buffer: the length
// of name `index`. Otherwise copies at most size - 1 bytes of it and a NUL and
// returns the bytes copied; 0 for a bad index.
UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size);

// Releases the drop; its handle is then no drop.
void DragFinish(HDROP drop);

namespace win {

// The user drops files on a window: if the window or one of its parents
// takes drops and no modal box blocks it, posts WM_DROPFILES with a new drop
// handle in wParam to that window and returns true.
bool DropFiles(HWND target, std::vector<std::string> paths);

// Drops not yet released with DragFinish.
std::size_t LiveDrops();

void ResetDrops();

}  // namespace win
