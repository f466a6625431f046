// The clipboard: one opener at a time, data by format in global blocks that
// belong to the clipboard once they are set.
//
// A change (EmptyClipboard or SetClipboardData) is announced when the
// clipboard is closed: WM_DRAWCLIPBOARD is sent to the first viewer
// (ClipboardViewer.h) and the front end hears of it.
//
// The model's clipboard functions (WinApi.h): OpenClipboard fails while
// another window (or another program) has it open, the window that has it
// open may open it again; EmptyClipboard frees all data and makes the opener
// the owner; SetClipboardData takes the block (GlobalFree of it then fails)
// and frees the one it held for that format; GetClipboardData is null when
// the clipboard is not open or holds no such data.
#pragma once

#include <string>
#include <string_view>

#include "platform/model/Handles.h"

namespace win {

// Another program replaces the clipboard's contents with one format (a text
// gets its terminating NUL). FALSE while the program holds the clipboard open.
bool SetClipboardFromOutside(UINT format, std::string_view bytes);
// Another program takes the clipboard offering one format that it renders
// only when asked: GetClipboardData asks the front end
// (FrontEnd::RenderForOtherProgram) and, when nothing comes, returns null
// while the format stays available.
bool PromiseClipboardFromOutside(UINT format);
bool EmptyClipboardFromOutside();

// The bytes held for a format (up to the first NUL for CF_TEXT), for front
// ends and tests; empty when there are none.
std::string ClipboardBytes(UINT format);

void ResetClipboard();

}  // namespace win
