// CFile: a file reached by its raw file-system path (bytes as given, never
// converted). Unbuffered: Write goes to the system at once, Flush commits it
// to the disk.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/afx/CFileException.h"
#include "platform/api/WinApi.h"

class CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,  // create, or cut an existing file to zero length
  };

  CFile() = default;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;
  virtual ~CFile();  // closes without reporting

  // Opens path with OpenFlags; FALSE on failure, with the cause in *error
  // when given. A directory cannot be opened.
  virtual BOOL Open(const char* path, UINT flags, CFileException* error = nullptr);

  // Each of these throws CFileException on an error. Read returns the bytes
  // read (fewer at the end of the file); Write writes all or throws
  // (a short write is diskFull).
  virtual std::size_t Read(void* buffer, std::size_t count);
  virtual void Write(const void* buffer, std::size_t count);
  virtual std::uint64_t GetLength() const;
  virtual void Flush();
  virtual void Close();

 private:
  int fd_ = -1;
};
