// The resources layer's hand-over on Windows. Strings, the help text and the
// icon are in the program's own resources (the resource script generated from
// the same files at build time), where LoadString, FindResource and LoadIcon
// find them; only the dialog templates, which the framework builds in memory,
// are kept here.
#include "platform/api/ResourceRegistry.h"

#include <map>

#include "platform/win32/DialogTemplates.h"

namespace {

std::map<int, const win::DialogTemplate*>& Templates() {
  static std::map<int, const win::DialogTemplate*> templates;
  return templates;
}

}  // namespace

namespace win {

void RegisterString(UINT, std::string) {}

void RegisterResource(std::string, std::string, const unsigned char*, std::size_t) {}

void RegisterIcon(int, const char* const*) {}

void RegisterDialogTemplate(int id, const DialogTemplate* dialogTemplate) { Templates()[id] = dialogTemplate; }

}  // namespace win

namespace win32 {

const win::DialogTemplate* FindDialogTemplate(int id) {
  const auto found = Templates().find(id);
  return found == Templates().end() ? nullptr : found->second;
}

}  // namespace win32
