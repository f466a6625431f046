#pragma once

#include "platform/afx/CException.h"
#include "platform/api/WinApi.h"

// A file operation failed: the cause and the system's error number.
class CFileException : public CException {
 public:
  enum Cause {
    none,
    generic,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile,
  };

  explicit CFileException(int cause = none, LONG osError = -1) : m_cause(cause), m_lOsError(osError) {}
  const char* what() const noexcept override { return "CFileException"; }

  // The cause for an errno value.
  static int OsErrorToException(LONG osError);

  int m_cause;
  LONG m_lOsError;
};
