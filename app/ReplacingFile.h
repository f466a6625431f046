// The file a save writes. Its bytes go first to a new file in the target's
// folder, which takes the target's place (rename) only once every byte is
// written and on the disk; a save that fails leaves the old file as it was.
//
//   - The new file keeps the replaced file's permission bits and, where the
//     system allows, its owner and group.
//   - A symbolic link is followed: the file it points to is replaced, the
//     link stays.
//   - Where no new file can be made in the folder, the target is cut to zero
//     length and written in place.
//   - A target that exists and is no regular file (a device, a FIFO with a
//     reader) is opened without blocking and written directly.
//
// Write, Flush and Close throw CFileException, as the framework's file class
// does; Close is the step that replaces the target, and the folder is synced
// after it so the new name survives a crash.
#pragma once

#include <cstddef>
#include <string>

#include "platform/afx/CFileException.h"
#include "platform/api/WinApi.h"

class ReplacingFile {
 public:
  ReplacingFile() = default;
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  ~ReplacingFile();  // an unfinished new file is closed and removed

  // FALSE when the target cannot be written: a read-only file, no rights, a
  // missing folder, a directory, a FIFO with no reader.
  BOOL Open(const char* path);

  void Write(const void* buffer, std::size_t count);
  void Flush();
  void Close();

 private:
  bool MakeNewFile(const struct stat* replaced);
  bool OpenDirectly(int fd);

  std::string target_;     // the file finally named, links followed
  std::string newFile_;    // set while a new file waits to replace the target
  bool direct_ = false;    // writing a device or FIFO
  int fd_ = -1;
};
