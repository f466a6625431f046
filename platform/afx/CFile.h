// CFile: a file reached by its raw file-system path (bytes as given, never
// converted). Unbuffered: Write goes to the system at once, Flush commits it
// to the disk. Lengths are 64-bit.
//
// Two ways of opening serve what a program that reads dropped files and
// saves its text needs:
//   - modeRegularOnly: only a regular file opens. A device or FIFO is
//     refused before it is opened (opening one could block or have effects)
//     and checked again once open, in case it took the name's place
//     meanwhile.
//   - modeReplace (with modeCreate | modeWrite): the bytes go to a new file
//     in the target's folder, and Close puts it in the target's place only
//     once every byte is written and on the disk, so a save that fails
//     leaves the old file as it was. The new file keeps the replaced file's
//     permissions and, where the system allows, its owner. A symbolic link
//     is followed: the file it points to is replaced, the link stays. A
//     target with other hard links is written in place at Close (from the
//     new file, over the old bytes, then cut to the new length), so every
//     name keeps seeing the same file; a target that is no regular file (a
//     device, a FIFO with a reader) is written directly; where no new file
//     can be made in the folder, the target is cut and written in place.
//     A replacing file that is destroyed without Close, or whose Close
//     fails, leaves no new file behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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
    modeCreate = 0x1000,       // create, or cut an existing file to zero length
    modeRegularOnly = 0x100000,
    modeReplace = 0x200000,
  };

  CFile() = default;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;
  virtual ~CFile();  // closes without reporting; an unfinished replacement is removed

  // Opens path with OpenFlags; FALSE on failure, with the cause in *error
  // when given. A directory cannot be opened.
  virtual BOOL Open(const char* path, UINT flags, CFileException* error = nullptr);

  // Each of these throws CFileException on an error. Read returns the bytes
  // read, all that were asked for unless the file ends first; Write writes
  // all or throws (a write that stores nothing is diskFull).
  virtual std::size_t Read(void* buffer, std::size_t count);
  virtual void Write(const void* buffer, std::size_t count);
  virtual std::uint64_t GetLength() const;
  virtual void Flush();
  // Closes; a replacing file then takes the target's place.
  virtual void Close();

 private:
  // Each system's own side (CFilePosix.cpp, CFileWin32.cpp).
  bool OpenPlain(const char* path, UINT flags, int& osError);
  bool OpenRegular(const char* path, int& osError);
  bool OpenReplacing(const char* path, int& osError);
  void CloseHandle();                 // throws
  void CommitReplacement();           // throws; the new file is gone afterwards
  void CopyOverTarget();              // throws; the target written in place
  void DiscardReplacement() noexcept;

  std::intptr_t m_hFile = -1;  // a descriptor, or a HANDLE's value; -1 when closed
  std::string target_;         // a replacing file's target, links followed
  std::string newFile_;        // set while a new file waits to take the target's place
  bool copyOver_ = false;      // the target has other names: copied over at Close
};
