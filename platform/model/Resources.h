// The program's resources: a registry that the resources layer fills at
// start-up, read through the classic functions.
//
// Kinds: strings of the string table by number; named resources of a named
// type (such as "HELPTEXT" of type "TEXT") as read-only byte blocks; icons
// (Icon.h); dialog templates by number. LoadResource gives a loaded copy in a
// global block, which the program may change; FreeResource frees it.
#pragma once

#include <cstddef>
#include <string>

#include "platform/win/DialogTemplate.h"
#include "platform/win/Types.h"

// Copies at most max - 1 bytes of string `id` and a NUL; returns the bytes
// copied, 0 for no such string.
int LoadString(HINSTANCE instance, UINT id, char* buffer, int max);

HRSRC FindResource(HINSTANCE instance, const char* name, const char* type);
// A global block holding a copy of the resource's bytes; null when memory fails.
HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource);
void* LockResource(HGLOBAL loaded);
BOOL UnlockResource(HGLOBAL loaded);  // GlobalUnlock
BOOL FreeResource(HGLOBAL loaded);    // GlobalFree; TRUE when freed
DWORD SizeofResource(HINSTANCE instance, HRSRC resource);

namespace win {

// The program's one instance handle.
HINSTANCE ProgramInstance();

void RegisterString(UINT id, std::string bytes);
void RegisterResource(std::string type, std::string name, const unsigned char* bytes, std::size_t size);
// An icon's picture as XPM rows ("w h colours chars", colour lines, pixel rows).
void RegisterIcon(int id, const char* const* xpm);
void RegisterDialogTemplate(int id, const DialogTemplate* dialogTemplate);

// The registered string (empty and false when missing).
bool FindString(UINT id, std::string& bytes);
const DialogTemplate* FindDialogTemplate(int id);
const char* const* FindIconImage(int id);

// Forgets every registered resource.
void ResetResources();

}  // namespace win
