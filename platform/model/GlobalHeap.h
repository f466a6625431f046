// The global heap: movable, zero-filled blocks reached through handles, with
// a switch that makes a chosen allocation fail, so that every out-of-memory
// path can be tested.
//
// The switch counts every allocation of the program: GlobalAlloc, the blocks
// of loaded resources, CString buffers and the heap memory resource.
#pragma once

#include <cstddef>

#include "platform/win/Types.h"

inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// A new block of `size` bytes (every block is zero-filled); null when the
// allocation is made to fail.
HGLOBAL GlobalAlloc(UINT flags, std::size_t size);
// A pointer to the block's bytes; counts a lock. Null for no block.
void* GlobalLock(HGLOBAL block);
// Undoes one lock; TRUE while the block is still locked.
BOOL GlobalUnlock(HGLOBAL block);
// The block that a pointer into it belongs to, or null.
HGLOBAL GlobalHandle(const void* pointer);
// Frees the block: null on success, the handle itself when it is no block
// of the program's or belongs to the clipboard.
HGLOBAL GlobalFree(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);

namespace win {

// Makes the n-th allocation from now fail (1: the next one); 0 turns the
// switch off. The switch goes off again after the failure.
void FailAllocation(int n);

// Counts one allocation against the switch: false when this one is to fail.
// Every allocating part of the platform asks this first.
bool AllocationAllowed();

// A block for another program's data (the clipboard's, say): not counted
// against the switch.
HGLOBAL AllocateForOtherProgram(std::size_t size);

// The program's blocks not yet freed (those given to the clipboard are the
// clipboard's, not the program's).
std::size_t LiveBlocks();

// Gives a block to the clipboard (then GlobalFree of it fails) or back.
void SetClipboardOwned(HGLOBAL block, bool owned);

void ResetGlobalHeap();

}  // namespace win
