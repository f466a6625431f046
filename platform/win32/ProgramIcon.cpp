#include "platform/win32/ProgramIcon.h"

namespace win32 {
namespace {

// The name of the module's first icon group.
BOOL CALLBACK TakeFirst(HMODULE, LPCSTR, LPSTR name, LONG_PTR first) {
  *reinterpret_cast<LPSTR*>(first) = name;
  return FALSE;
}

HICON LoadShared(HMODULE module, LPCSTR name, int metricX, int metricY) {
  return static_cast<HICON>(::LoadImageA(module, name, IMAGE_ICON, ::GetSystemMetrics(metricX),
                                         ::GetSystemMetrics(metricY), LR_SHARED));
}

}  // namespace

void GiveProgramIcon(HWND window) {
  HMODULE module = ::GetModuleHandleA(nullptr);
  LPSTR first = nullptr;
  ::EnumResourceNamesA(module, MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */, TakeFirst, reinterpret_cast<LONG_PTR>(&first));
  // Only numbered icons: a name's string lives only during the enumeration.
  if (!first || !IS_INTRESOURCE(first)) return;
  if (HICON large = LoadShared(module, first, SM_CXICON, SM_CYICON)) {
    ::SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large));
  }
  if (HICON little = LoadShared(module, first, SM_CXSMICON, SM_CYSMICON)) {
    ::SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(little));
  }
}

}  // namespace win32
