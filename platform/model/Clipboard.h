// The clipboard: one opener at a time, data by format in global blocks that
// belong to the clipboard once they are set.
//
// A change (EmptyClipboard or SetClipboardData) is announced when the
// clipboard is closed: WM_DRAWCLIPBOARD is sent to the first viewer
// (ClipboardViewer.h) and the front end hears of it.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/Types.h"

inline constexpr UINT CF_TEXT = 1;
inline constexpr UINT CF_BITMAP = 2;

// FALSE while another window (or another program) has it open; the window
// that has it open may open it again.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Frees all data and makes the opener the owner. Only while open.
BOOL EmptyClipboard();
// The clipboard takes the block (GlobalFree of it then fails) and frees the
// one it held for that format. Only while open; returns the block or null.
HGLOBAL SetClipboardData(UINT format, HGLOBAL block);
// The clipboard's block for a format, to lock and read but not to free; null
// when the clipboard is not open or holds no such data.
HGLOBAL GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
HWND GetClipboardOwner();

namespace win {

// Another program replaces the clipboard's contents with one format (a text
// gets its terminating NUL). FALSE while the program holds the clipboard open.
bool SetClipboardFromOutside(UINT format, std::string_view bytes);
bool EmptyClipboardFromOutside();

// The bytes held for a format (up to the first NUL for CF_TEXT), for front
// ends and tests; empty when there are none.
std::string ClipboardBytes(UINT format);

void ResetClipboard();

}  // namespace win
