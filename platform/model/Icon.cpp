/*
 * Maps loaded icon handles to the resource ids they came from. LoadIcon adds an entry once the
 * picture is found, DrawIcon passes the handle to the front end, which can get the id through
 * IconIdOf, and DestroyIcon removes the entry.
 */
#include "platform/model/Icon.h"

#include <map>

#include "platform/model/FrontEnd.h"
#include "platform/model/Paint.h"
#include "platform/model/Resources.h"

namespace win {
namespace {
std::uintptr_t nextIcon = 1;
std::map<std::uintptr_t, int> icons;  // handle -> resource id
}  // namespace

int IconIdOf(HICON icon) {
  auto found = icons.find(HandleValue(icon));
  return found == icons.end() ? 0 : found->second;
}

std::size_t LiveIcons() { return icons.size(); }

void ResetIcons() { icons.clear(); }

}  // namespace win

HICON LoadIcon(HINSTANCE, const char* name) {
  // Icons are registered by number only.
  if (!IS_INTRESOURCE(name)) return nullptr;
  const auto id = static_cast<int>(reinterpret_cast<std::uintptr_t>(name));
  if (!win::FindIconImage(id)) return nullptr;
  // Loading the same id twice gives two handles, and each needs its own DestroyIcon.
  std::uintptr_t handle = win::nextIcon++;
  win::icons[handle] = id;
  return HandleFromValue<HICON>(handle);
}

BOOL DestroyIcon(HICON icon) { return win::icons.erase(HandleValue(icon)) != 0; }

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
  HWND hwnd = win::WindowOfDC(dc);
  // Both the DC's window and a loaded icon are needed; otherwise nothing reaches the front end.
  if (!hwnd || !win::IconIdOf(icon)) return FALSE;
  win::GetFrontEnd().DrawIcon(hwnd, x, y, icon);
  return TRUE;
}
