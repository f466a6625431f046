// What the framework does to the edit boxes of its dialogs before
// OnInitDialog, so that they behave as the program expects on every system.
#pragma once

#include "platform/api/WinApi.h"

namespace win32 {

// For every edit box among the dialog's children:
//   - its text limit is lifted: without this a multi-line edit control
//     stops at 32,767 characters;
//   - without ES_WANTRETURN it leaves Enter to the dialog manager, which
//     then presses the default push button or, with none, sends IDOK, as the
//     system's documentation says. (Wine's edit control instead looks for a
//     button with the default id and does nothing when there is none.)
void PrepareEditControls(HWND dialog);

}  // namespace win32
