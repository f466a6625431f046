// The program's resources as the resources layer hands them over at start-up,
// for whichever window system runs the program: strings of the string table
// by number, named resources of a named type (such as "HELPTEXT" of type
// "TEXT") as read-only byte blocks, icons and dialog templates by number. The
// window system then serves them through LoadString, FindResource, LoadIcon
// and the framework's dialogs. What is registered must live until the
// program ends (bytes and templates are not copied).
#pragma once

#include <cstddef>
#include <string>

#include "platform/api/DialogTemplate.h"

namespace win {

void RegisterString(UINT id, std::string bytes);
void RegisterResource(std::string type, std::string name, const unsigned char* bytes, std::size_t size);
// An icon's picture as XPM rows ("w h colours chars", colour lines, pixel rows).
void RegisterIcon(int id, const char* const* xpm);
void RegisterDialogTemplate(int id, const DialogTemplate* dialogTemplate);

}  // namespace win
