// Window and control styles as dialog templates give them.
#pragma once

#include "platform/win/Types.h"

inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
// Includes the WS_BORDER bit, so a bordered window without a caption also gives a nonzero style &
// WS_CAPTION; compare the masked value with WS_CAPTION itself.
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
// Same bit as WS_MINIMIZEBOX, so know the kind of window before testing it.
inline constexpr DWORD WS_GROUP = 0x00020000;       // on a control
inline constexpr DWORD WS_TABSTOP = 0x00010000;     // on a control
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000; // on a top-level window
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000; // on a top-level window

// The low word is read per window class: 0x0080 is DS_MODALFRAME on a dialog but ES_AUTOHSCROLL on
// an edit control.
inline constexpr DWORD DS_SETFONT = 0x0040;
inline constexpr DWORD DS_MODALFRAME = 0x0080;

inline constexpr DWORD BS_PUSHBUTTON = 0x0000;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;

inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_AUTOVSCROLL = 0x0040;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr DWORD ES_WANTRETURN = 0x1000;

inline constexpr DWORD SS_LEFT = 0x0000;
inline constexpr DWORD SS_CENTER = 0x0001;
inline constexpr DWORD SS_ICON = 0x0003;
// Static types are numbers, not flags: SS_ICON (3) contains SS_CENTER's bit, so mask, then
// compare: 0x50000003 & 0x000F = 3.
inline constexpr DWORD SS_TYPEMASK = 0x000F;
