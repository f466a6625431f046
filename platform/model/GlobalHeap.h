// The global heap: movable, zero-filled blocks reached through handles, with
// a switch that makes a chosen allocation fail, so that every out-of-memory
// path can be tested.
//
// The switch counts every allocation of the program: GlobalAlloc, the blocks
// of loaded resources, CString buffers and the heap memory resource.
//
// GlobalAlloc zero-fills every block and is null when the allocation is made
// to fail; GlobalLock counts a lock and is null for no block; GlobalFree is
// null on success and the handle itself for no block of the program's or one
// that belongs to the clipboard.
#pragma once

#include <cstddef>

#include "platform/model/Handles.h"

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
