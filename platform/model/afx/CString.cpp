// CString's buffers and string table on the model.
#include "platform/afx/CString.h"

#include <string>

#include "platform/afx/CMemoryException.h"
#include "platform/model/GlobalHeap.h"
#include "platform/model/Resources.h"

char* CString::AllocateBuffer(int capacity) {
  // Tested before the allocation, so a switched-off heap reaches callers as CMemoryException. The
  // extra byte below leaves room for a terminator, even at capacity 0.
  if (!win::AllocationAllowed()) throw CMemoryException();
  return new char[static_cast<std::size_t>(capacity) + 1];
}

BOOL CString::LoadString(UINT id) {
  std::string bytes;
  if (!win::FindString(id, bytes)) {
    // A missing string clears the old text instead of keeping it.
    Empty();
    return FALSE;
  }
  Assign(bytes.data(), static_cast<int>(bytes.size()));
  return TRUE;
}
