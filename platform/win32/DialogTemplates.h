// The dialog templates that the resources layer registered, by number.
#pragma once

#include "platform/api/DialogTemplate.h"

namespace win32 {

// Null when no template has that number.
const win::DialogTemplate* FindDialogTemplate(int id);

}  // namespace win32
