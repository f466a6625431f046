// Message numbers, notification codes, command results and keys.
//
// WM_COMMAND carries the control or command id in the low word of wParam, the
// notification code in the high word, and the control's handle in lParam (0
// for a command that no control sent). WM_CHANGECBCHAIN carries the window
// that leaves in wParam and the window that follows it in the low word of
// lParam. WM_DROPFILES carries the drop handle in wParam.
#pragma once

#include "platform/win/Types.h"

inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_SETREDRAW = 0x000B;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_DROPFILES = 0x0233;
inline constexpr UINT WM_COPY = 0x0301;
inline constexpr UINT WM_DRAWCLIPBOARD = 0x0308;
inline constexpr UINT WM_CHANGECBCHAIN = 0x030D;
inline constexpr UINT WM_USER = 0x0400;

// Edit control messages.
inline constexpr UINT EM_SETSEL = 0x0401;             // see EditControl.h
inline constexpr UINT EM_REPLACESEL = 0x0412;         // lParam: the NUL-terminated text
inline constexpr UINT EM_GETFIRSTVISIBLELINE = 0x041E;

// Notification codes in the high word of WM_COMMAND's wParam.
inline constexpr UINT BN_CLICKED = 0;
inline constexpr UINT EN_CHANGE = 0x0300;

// Commands that end a dialog, and the answers of message boxes.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;

// Virtual keys the dialog manager and the edit control know.
inline constexpr UINT VK_BACK = 0x08;
inline constexpr UINT VK_TAB = 0x09;
inline constexpr UINT VK_RETURN = 0x0D;
inline constexpr UINT VK_ESCAPE = 0x1B;
inline constexpr UINT VK_DELETE = 0x2E;
inline constexpr UINT VK_F4 = 0x73;

// Modifier keys held with a key (Input.h).
inline constexpr UINT MOD_ALT = 0x0001;
inline constexpr UINT MOD_SHIFT = 0x0004;
