// CString's buffers and string table over the real system.
#include "platform/afx/CString.h"

#include <new>

#include "platform/afx/CMemoryException.h"
#include "platform/afx/CWinApp.h"

char* CString::AllocateBuffer(int capacity) {
  char* buffer = new (std::nothrow) char[static_cast<std::size_t>(capacity) + 1];
  if (!buffer) throw CMemoryException();
  return buffer;
}

// The table holds UTF-16; the program's bytes are those of the ANSI code
// page, as LoadStringA gives them, but of any length.
BOOL CString::LoadString(UINT id) {
  const wchar_t* wide = nullptr;
  const int units = ::LoadStringW(AfxGetInstanceHandle(), id, reinterpret_cast<LPWSTR>(&wide), 0);
  if (units <= 0 || !wide) {
    Empty();
    return FALSE;
  }
  const int bytes = ::WideCharToMultiByte(CP_ACP, 0, wide, units, nullptr, 0, nullptr, nullptr);
  CString text;
  ::WideCharToMultiByte(CP_ACP, 0, wide, units, text.GetBufferSetLength(bytes), bytes, nullptr, nullptr);
  *this = std::move(text);
  return TRUE;
}
