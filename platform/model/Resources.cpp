/*
 * Holds the program's strings, named resources, icons and dialog templates in tables that the
 * Register functions fill and the lookups read. Named resources take two steps: FindResource turns
 * a name and type into a handle, and LoadResource copies the bytes behind it into a global block.
 * Only strings are copied on registration; the other tables keep pointers, so that data must
 * outlive its entry.
 */
#include "platform/model/Resources.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <vector>

#include "platform/model/GlobalHeap.h"

namespace win {
namespace {

struct NamedResource {
  std::string type;
  std::string name;
  const unsigned char* bytes = nullptr;
  std::size_t size = 0;
};

std::map<UINT, std::string> strings;
// Adding 1 keeps the first entry's handle apart from null. Entries are only appended or all
// cleared together, so a handle keeps its meaning until ResetResources.
std::vector<NamedResource> named;  // an HRSRC is its index + 1
std::map<int, const char* const*> iconImages;
std::map<int, const DialogTemplate*> dialogTemplates;

// Resource names and types compare without regard to case.
bool SameName(const std::string& a, const char* b) {
  std::size_t length = std::strlen(b);
  if (a.size() != length) return false;
  for (std::size_t i = 0; i < length; ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

const NamedResource* FindNamed(HRSRC resource) {
  std::uintptr_t index = HandleValue(resource);
  // Null gives index 0 and fails the lower bound; a handle past the end fails the upper one.
  return index >= 1 && index <= named.size() ? &named[index - 1] : nullptr;
}

}  // namespace

HINSTANCE ProgramInstance() { return HandleFromValue<HINSTANCE>(1); }

void RegisterString(UINT id, std::string bytes) { strings[id] = std::move(bytes); }

void RegisterResource(std::string type, std::string name, const unsigned char* bytes, std::size_t size) {
  // A repeated name and type is appended, not replaced, and FindResource returns the earliest
  // match. The tables keyed by id instead keep the latest registration.
  named.push_back({std::move(type), std::move(name), bytes, size});
}

void RegisterIcon(int id, const char* const* xpm) { iconImages[id] = xpm; }

void RegisterDialogTemplate(int id, const DialogTemplate* dialogTemplate) { dialogTemplates[id] = dialogTemplate; }

bool FindString(UINT id, std::string& bytes) {
  auto found = strings.find(id);
  bytes = found == strings.end() ? std::string() : found->second;
  return found != strings.end();
}

const DialogTemplate* FindDialogTemplate(int id) {
  auto found = dialogTemplates.find(id);
  return found == dialogTemplates.end() ? nullptr : found->second;
}

const char* const* FindIconImage(int id) {
  auto found = iconImages.find(id);
  return found == iconImages.end() ? nullptr : found->second;
}

void ResetResources() {
  strings.clear();
  named.clear();
  iconImages.clear();
  dialogTemplates.clear();
}

}  // namespace win

int LoadString(HINSTANCE, UINT id, char* buffer, int max) {
  if (max <= 0) return 0;
  std::string bytes;
  win::FindString(id, bytes);
  // One byte is kept for the NUL: with max 4, an 8-byte string gives 3 bytes and a return value of
  // 3. A missing id leaves bytes empty, so the buffer becomes "" and the result is 0.
  std::size_t count = std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(max) - 1);
  std::memcpy(buffer, bytes.data(), count);
  buffer[count] = '\0';
  return static_cast<int>(count);
}

HRSRC FindResource(HINSTANCE, const char* name, const char* type) {
  for (std::size_t i = 0; i < win::named.size(); ++i) {
    if (win::SameName(win::named[i].name, name) && win::SameName(win::named[i].type, type)) {
      return HandleFromValue<HRSRC>(i + 1);
    }
  }
  return nullptr;
}

HGLOBAL LoadResource(HINSTANCE, HRSRC resource) {
  const win::NamedResource* found = win::FindNamed(resource);
  if (!found) return nullptr;
  HGLOBAL block = GlobalAlloc(GHND, found->size);
  if (!block) return nullptr;
  std::memcpy(GlobalLock(block), found->bytes, found->size);
  GlobalUnlock(block);
  return block;
}

void* LockResource(HGLOBAL loaded) { return GlobalLock(loaded); }

// GlobalFree returns null on success, hence the comparison; a null handle gives FALSE without
// reaching it.
BOOL FreeResource(HGLOBAL loaded) { return loaded && GlobalFree(loaded) == nullptr; }

DWORD SizeofResource(HINSTANCE, HRSRC resource) {
  const win::NamedResource* found = win::FindNamed(resource);
  return found ? static_cast<DWORD>(found->size) : 0;
}
