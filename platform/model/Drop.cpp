/*
 * Keeps the path lists of dropped files in a table, keyed by the number inside the HDROP.
 * DropFiles looks from the target up through its parents for a window that accepts files, stores
 * the list and posts its handle. The receiver reads the paths with DragQueryFile and releases them
 * with DragFinish; until then the list stays in the table.
 */
#include "platform/model/Drop.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/model/MessageLoop.h"
#include "platform/api/WinApi.h"
#include "platform/model/Window.h"

namespace win {
namespace {

std::uintptr_t nextDrop = 1;
std::map<std::uintptr_t, std::vector<std::string>> drops;

const std::vector<std::string>* FindDrop(HDROP drop) {
  auto found = drops.find(HandleValue(drop));
  return found == drops.end() ? nullptr : &found->second;
}

}  // namespace

bool DropFiles(HWND target, std::vector<std::string> paths) {
  Window* window = FindWindow(target);
  while (window && !window->acceptsFiles) window = FindWindow(window->parent);
  // Checked before a handle is made, so a refused drop leaves nothing to release.
  if (!window || !IsWindowEnabled(TopLevelOf(window->handle))) return false;
  std::uintptr_t handle = nextDrop++;
  drops[handle] = std::move(paths);
  PostMessage(window->handle, WM_DROPFILES, handle, 0);
  return true;
}

std::size_t LiveDrops() { return drops.size(); }

// nextDrop keeps counting, so an old handle cannot match a later drop.
void ResetDrops() { drops.clear(); }

}  // namespace win

void DragAcceptFiles(HWND hwnd, BOOL accept) {
  if (win::Window* window = win::FindWindow(hwnd)) window->acceptsFiles = accept != FALSE;
}

UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size) {
  const std::vector<std::string>* paths = win::FindDrop(drop);
  if (!paths) return 0;
  if (index == 0xFFFFFFFF) return static_cast<UINT>(paths->size());
  if (index >= paths->size()) return 0;
  const std::string& path = (*paths)[index];
  if (!buffer) return static_cast<UINT>(path.size());
  if (size == 0) return 0;
  // One byte is kept for the NUL: a 10-byte path with size 5 gives 4 bytes and returns 4.
  std::size_t count = std::min<std::size_t>(path.size(), size - 1);
  std::memcpy(buffer, path.data(), count);
  buffer[count] = '\0';
  return static_cast<UINT>(count);
}

void DragFinish(HDROP drop) { win::drops.erase(HandleValue(drop)); }
