/*
 * Keeps one set of colours and a background brush for all dialogs, and answers their colour
 * messages from it; until SetDialogColors is first called, DialogBrush gives null.
 */
#include "platform/win32/DialogColors.h"

namespace win32 {
namespace {

struct Colors {
  COLORREF background = 0;
  COLORREF text = 0;
  HBRUSH brush = nullptr;  // the background's; lives as long as the program
};

Colors colors;

bool IsEdit(HWND control) {
  // A longer class name is cut to 15 characters, which still cannot equal "Edit".
  char name[16] = {};
  ::GetClassNameA(control, name, sizeof name);
  return ::lstrcmpiA(name, "Edit") == 0;
}

}  // namespace

void SetDialogColors(COLORREF background, COLORREF text) {
  // The old brush is freed here, so callers must not keep one.
  if (colors.brush) ::DeleteObject(colors.brush);
  colors = {background, text, ::CreateSolidBrush(background)};
}

HBRUSH DialogBrush(UINT message, HDC dc, HWND control) {
  if (!colors.brush) return nullptr;
  if (message != WM_CTLCOLORDLG && message != WM_CTLCOLORBTN && message != WM_CTLCOLORSTATIC) return nullptr;
  if (message == WM_CTLCOLORSTATIC && IsEdit(control)) return nullptr;
  ::SetBkColor(dc, colors.background);
  ::SetTextColor(dc, colors.text);
  return colors.brush;
}

}  // namespace win32
