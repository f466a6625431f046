// What the user does, as a front end delivers it on the program's thread
// (from inside FrontEnd::WaitForInput). Each returns false when the act has
// no effect (a disabled button, a window that takes no drops, ...).
//
// Keys go to the active window. While a message box is open, Enter and Esc
// answer it. In a dialog the dialog manager handles them: Tab and Shift+Tab
// walk the visible, enabled tab-stop controls in template order; Enter
// presses the focused push button, else the enabled default push button, else
// sends the command IDOK; Esc sends IDCANCEL; Alt+letter presses the enabled
// push button with that mnemonic; Alt+F4 closes. Other keys go to the focus.
#pragma once

#include <string_view>

#include "platform/model/Handles.h"

namespace win {

bool ClickButton(HWND button);
bool PressKey(UINT vk, UINT modifiers = 0);
// Typed characters to the focus window (a double-byte character as its two bytes).
bool TypeText(std::string_view bytes);
// Close on the system menu.
bool CloseByUser(HWND topLevel);
bool MinimizeByUser(HWND topLevel);
bool RestoreByUser(HWND topLevel);
// The user turns to another program: no window of this one is active.
void ActivateOtherProgram();

}  // namespace win
