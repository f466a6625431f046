// Posted messages and the modal loop that every modal run turns.
//
// PostMessage puts a message at the end of the one queue and tells the front
// end, so that a loop waiting for input wakes up.
#pragma once

#include <functional>

#include "platform/model/Handles.h"

namespace win {

// Runs until ended() is true, checked before every step: a step dispatches the
// oldest posted message (dropped if its window is gone); when none is
// waiting, sends WM_PAINT to one window that needs painting; when nothing is
// left, asks the front end for the next input (FrontEnd::WaitForInput).
void RunModalLoop(const std::function<bool()>& ended);

// How many messages wait in the queue.
std::size_t PostedCount();

// Forgets every posted message (between tests).
void ResetMessageQueue();

}  // namespace win
