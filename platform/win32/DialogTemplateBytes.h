// A dialog template as the real dialog manager reads it: a DLGTEMPLATE with
// its DLGITEMTEMPLATEs, built in memory from the same template data the model
// uses, for DialogBoxIndirectParam.
#pragma once

#include <vector>

#include "platform/api/DialogTemplate.h"

namespace win32 {

// The template's bytes, 16-bit words, DWORD-aligned where the format wants
// it. Texts, the caption and the font name are Shift-JIS in the template and
// UTF-16 here; a static icon control names its icon by number.
std::vector<WORD> DialogTemplateBytes(const win::DialogTemplate& dialog);

}  // namespace win32
