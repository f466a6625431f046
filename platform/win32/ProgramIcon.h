// The program's icon on its main window. The real system shows a minimised
// window as its icon in the task bar (it sends no WM_PAINT to draw one), and
// a window without an icon of its own shows the system's default there and in
// its title bar; the framework gives a window without an owner the program's
// icon instead: the module's first icon, the one the shell shows for the file.
#pragma once

#include "platform/api/WinApi.h"

namespace win32 {

void GiveProgramIcon(HWND window);

}  // namespace win32
