#include "platform/win/Icon.h"

#include <map>

#include "platform/win/FrontEnd.h"
#include "platform/win/Paint.h"
#include "platform/win/Resources.h"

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

HICON LoadIcon(HINSTANCE, UINT id) {
  if (!win::FindIconImage(static_cast<int>(id))) return nullptr;
  std::uintptr_t handle = win::nextIcon++;
  win::icons[handle] = static_cast<int>(id);
  return HandleFromValue<HICON>(handle);
}

BOOL DestroyIcon(HICON icon) { return win::icons.erase(HandleValue(icon)) != 0; }

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
  HWND hwnd = win::WindowOfDC(dc);
  if (!hwnd || !win::IconIdOf(icon)) return FALSE;
  win::GetFrontEnd().DrawIcon(hwnd, x, y, icon);
  return TRUE;
}
