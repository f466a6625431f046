// The model's registry of the program's resources (ResourceRegistry.h fills
// it), read through the classic functions. LoadResource gives a loaded copy
// in a global block, which the program may change; FreeResource frees it.
#pragma once

#include <cstddef>
#include <string>

#include "platform/api/ResourceRegistry.h"
#include "platform/model/Handles.h"

namespace win {

// The program's one instance handle.
HINSTANCE ProgramInstance();

// The registered string (empty and false when missing).
bool FindString(UINT id, std::string& bytes);
const DialogTemplate* FindDialogTemplate(int id);
const char* const* FindIconImage(int id);

// Forgets every registered resource.
void ResetResources();

}  // namespace win
