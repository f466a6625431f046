// The two dialog templates as data, built once and kept for the program's life.
#pragma once

#include "platform/api/DialogTemplate.h"

namespace resources {

// Template 101: the main dialog, seven buttons around the result edit box.
const win::DialogTemplate& MainDialogTemplate();

// Template 100: the About box with the version line, credits and help text.
const win::DialogTemplate& AboutBoxTemplate();

// "ＭＳ ゴシック" in Shift-JIS, the font both templates name.
const char* DialogFontName();

}  // namespace resources
