/*
 * Sets the name box's text directly, then posts the OK click, so the caller does not wait for the
 * dialog's handling.
 */
#include "tests/win32/save_as.h"

#include <dlgs.h>

namespace win32_test {

HWND FileNameBox(HWND dialog) {
  if (HWND combo = ::GetDlgItem(dialog, cmb13)) return combo;
  return ::GetDlgItem(dialog, edt1);
}

void ChooseFileName(HWND dialog, const std::string& name) {
  ::SetWindowTextA(FileNameBox(dialog), name.c_str());
  ::PostMessageA(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
}

}  // namespace win32_test
