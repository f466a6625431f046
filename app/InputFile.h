// A dropped file, opened for reading only when it is a regular file. The
// check comes before opening, so a device is never opened; the file is then
// opened without blocking (a FIFO put in its place meanwhile cannot hang the
// program) and checked again once open. After opening, errors throw
// CFileException as the framework's file class does.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/afx/CFileException.h"
#include "platform/api/WinApi.h"

class InputFile {
 public:
  InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();  // closes without reporting

  // FALSE when the file is missing, unreadable or not a regular file.
  BOOL Open(const char* path);

  // The file's length in bytes, all 64 bits of it.
  std::uint64_t GetLength() const;
  // Reads until count bytes are in or the file ends; returns the bytes read.
  std::size_t Read(void* buffer, std::size_t count);
  void Close();

 private:
  int fd_ = -1;
};
