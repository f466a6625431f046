// The colours of the framework's dialogs (CWinApp::SetDialogBkColor): the
// background of the dialog, its push buttons and static controls, and their
// text. Edit boxes, scroll bars and message boxes keep the system's colours.
#pragma once

#include "platform/api/WinApi.h"

namespace win32 {

void SetDialogColors(COLORREF background, COLORREF text);

// The brush for a WM_CTLCOLORDLG, WM_CTLCOLORBTN or WM_CTLCOLORSTATIC from
// one of the framework's dialogs, with the colours set on `dc`; null for
// another message, for an edit box (a read-only one asks as a static does),
// or when no colours were set.
HBRUSH DialogBrush(UINT message, HDC dc, HWND control);

}  // namespace win32
