// The program's resources: dialog templates 101 and 100, icon 2, the string
// table, the help text HELPTEXT of type "TEXT", and the texts the program
// shows that have no place in the string table. Every Japanese text is
// Shift-JIS here; only a front end converts it for display.
//
// The window system knows a resource only once it is registered, so a
// program registers them before the framework starts (it reads the title,
// string 57344, first).
#pragma once

#include "resources/resource_ids.h"

namespace resources {

// All of the below.
void RegisterProgramResources();

void RegisterDialogTemplates();
void RegisterProgramIcon();
void RegisterStringTable();
void RegisterHelpText();

// "データは 32K までしかサポートしていません。", the refusal of an input of 32K
// or more, NUL-terminated.
const char* TooLargeText();

// "クリップボードのデータを受け取れませんでした。コピーし直してください。": the
// clipboard offered text but its owner did not deliver it. NUL-terminated.
const char* NotDeliveredText();

}  // namespace resources
