// The system's Save-As dialog, answered as a user would: a file name typed
// into its name box, then its OK (Save) button.
#pragma once

#include <windows.h>

#include <string>

namespace win32_test {

// The dialog's file name box: the combo box (cmb13) of the Explorer-style
// dialog, or the edit box (edt1) of the older one; null for another window.
HWND FileNameBox(HWND dialog);

void ChooseFileName(HWND dialog, const std::string& name);

}  // namespace win32_test
