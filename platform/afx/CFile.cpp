// CFile's course, the same over every system: which way to open, and a
// replacing file's last step at Close.
#include "platform/afx/CFile.h"

CFile::~CFile() { DiscardReplacement(); }

BOOL CFile::Open(const char* path, UINT flags, CFileException* error) {
  DiscardReplacement();
  int osError = 0;
  bool opened = false;
  if (flags & modeReplace) {
    opened = OpenReplacing(path, osError);
  } else if (flags & modeRegularOnly) {
    opened = OpenRegular(path, osError);
  } else {
    opened = OpenPlain(path, flags, osError);
  }
  if (!opened) {
    DiscardReplacement();
    if (error) *error = CFileException(CFileException::OsErrorToException(osError), osError);
  }
  return opened ? TRUE : FALSE;
}

void CFile::Close() {
  if (m_hFile == -1) return;
  if (newFile_.empty()) {
    CloseHandle();
    return;
  }
  try {
    CloseHandle();
    CommitReplacement();
  } catch (...) {
    DiscardReplacement();
    throw;
  }
}
