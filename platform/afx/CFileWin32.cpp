// CFile on Windows: file handles, and a replacement by ReplaceFile.
#include <windows.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "platform/afx/CFile.h"

namespace {

[[noreturn]] void ThrowFileError(DWORD osError) {
  const auto error = static_cast<LONG>(osError);
  throw CFileException(CFileException::OsErrorToException(error), error);
}

HANDLE Handle(std::intptr_t value) { return reinterpret_cast<HANDLE>(value); }
std::intptr_t Value(HANDLE handle) { return reinterpret_cast<std::intptr_t>(handle); }

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  if (slash == std::string::npos) return ".";
  return path.substr(0, slash + 1);
}

// A final path as GetFinalPathNameByHandle gives it, in the plain form the
// ANSI functions take: "\\?\C:\dir\file" as "C:\dir\file", "\\?\UNC\server\share"
// as "\\server\share".
std::string PlainPath(std::string path) {
  if (path.rfind("\\\\?\\UNC\\", 0) == 0) return "\\" + path.substr(7);
  if (path.rfind("\\\\?\\", 0) == 0) return path.substr(4);
  return path;
}

DWORD Access(UINT flags) {
  switch (flags & 0x3) {
    case CFile::modeWrite: return GENERIC_WRITE;
    case CFile::modeReadWrite: return GENERIC_READ | GENERIC_WRITE;
    default: return GENERIC_READ;
  }
}

DWORD Sharing(UINT flags) {
  switch (flags & 0x70) {
    case CFile::shareExclusive: return 0;
    case CFile::shareDenyWrite: return FILE_SHARE_READ;
    case CFile::shareDenyRead: return FILE_SHARE_WRITE;
    default: return FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  }
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

void WriteAll(HANDLE file, const char* from, std::size_t count) {
  while (count > 0) {
    const DWORD chunk = count > 0x40000000 ? 0x40000000 : static_cast<DWORD>(count);
    DWORD put = 0;
    if (!::WriteFile(file, from, chunk, &put, nullptr)) ThrowFileError(::GetLastError());
    if (put == 0) ThrowFileError(ERROR_DISK_FULL);  // stored nothing: as a full disk
    from += put;
    count -= put;
  }
}

void Release(HANDLE file) {
  if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
}

// The new file takes the target's place. An existing target's attributes
// and permissions go over to it (ReplaceFile); a new name is a plain move.
bool PutInPlace(const std::string& newFile, const std::string& target) {
  if (::GetFileAttributesA(target.c_str()) != INVALID_FILE_ATTRIBUTES) {
    return ::ReplaceFileA(target.c_str(), newFile.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
  }
  return ::MoveFileExA(newFile.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool IsDiskFile(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info{};
  return ::GetFileType(file) == FILE_TYPE_DISK && ::GetFileInformationByHandle(file, &info) &&
         !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

int CFileException::OsErrorToException(LONG osError) {
  switch (static_cast<DWORD>(osError)) {
    case ERROR_SUCCESS: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_DIRECTORY: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return diskFull;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT: return hardIO;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK: return badSeek;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return generic;
  }
}

bool CFile::OpenPlain(const char* path, UINT flags, int& osError) {
  const DWORD disposition = (flags & modeCreate) ? CREATE_ALWAYS : OPEN_EXISTING;
  HANDLE file = ::CreateFileA(path, Access(flags), Sharing(flags), nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    // A folder opens only with backup semantics; asked as a file it is denied.
    osError = static_cast<int>(error);
    return false;
  }
  m_hFile = Value(file);
  return true;
}

// Checked before opening, so a device (CON, COM1, a pipe's name) is never
// opened, and again once open.
bool CFile::OpenRegular(const char* path, int& osError) {
  const DWORD attributes = ::GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    osError = static_cast<int>(::GetLastError());
    return false;
  }
  osError = static_cast<int>(ERROR_ACCESS_DENIED);
  if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) return false;
  HANDLE file = ::CreateFileA(path, GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    osError = static_cast<int>(::GetLastError());
    return false;
  }
  if (!IsDiskFile(file)) {
    Release(file);
    return false;
  }
  m_hFile = Value(file);
  return true;
}

bool CFile::OpenReplacing(const char* path, int& osError) {
  target_ = path;
  // Opening the target for writing, without cutting it, asks the system
  // whether it may be written at all.
  HANDLE existing = ::CreateFileA(path, GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  osError = static_cast<int>(::GetLastError());
  if (existing == INVALID_HANDLE_VALUE && osError != static_cast<int>(ERROR_FILE_NOT_FOUND)) return false;
  if (existing != INVALID_HANDLE_VALUE) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(existing) != FILE_TYPE_DISK || !::GetFileInformationByHandle(existing, &info)) {
      m_hFile = Value(existing);  // a device or a pipe: written directly
      return true;
    }
    copyOver_ = info.nNumberOfLinks > 1;
    // A symbolic link is followed: the file it leads to is replaced, the link stays.
    char final[MAX_PATH];
    const DWORD length = ::GetFinalPathNameByHandleA(existing, final, MAX_PATH, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length > 0 && length < MAX_PATH) target_ = PlainPath(std::string(final, length));
    Release(existing);
  }
  char name[MAX_PATH];
  if (::GetTempFileNameA(FolderOf(target_).c_str(), "kmj", 0, name) != 0) {
    HANDLE file = ::CreateFileA(name, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      newFile_ = name;
      m_hFile = Value(file);
      return true;
    }
    ::DeleteFileA(name);
  }
  // No new file in this folder: the target itself, cut and written in place.
  copyOver_ = false;
  HANDLE direct = ::CreateFileA(path, GENERIC_WRITE, kShareAll, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (direct == INVALID_HANDLE_VALUE) {
    osError = static_cast<int>(::GetLastError());
    return false;
  }
  m_hFile = Value(direct);
  return true;
}

std::size_t CFile::Read(void* buffer, std::size_t count) {
  auto* bytes = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    const std::size_t left = count - done;
    const DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
    DWORD got = 0;
    if (!::ReadFile(Handle(m_hFile), bytes + done, chunk, &got, nullptr)) {
      const DWORD error = ::GetLastError();
      if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) break;
      ThrowFileError(error);
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}

void CFile::Write(const void* buffer, std::size_t count) {
  WriteAll(Handle(m_hFile), static_cast<const char*>(buffer), count);
}

std::uint64_t CFile::GetLength() const {
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(Handle(m_hFile), &size)) ThrowFileError(::GetLastError());
  return static_cast<std::uint64_t>(size.QuadPart);
}

void CFile::Flush() {
  if (::FlushFileBuffers(Handle(m_hFile))) return;
  // A device or a pipe has nothing to commit.
  const DWORD error = ::GetLastError();
  if (error == ERROR_INVALID_HANDLE || error == ERROR_INVALID_FUNCTION) return;
  ThrowFileError(error);
}

void CFile::CloseHandle() {
  HANDLE file = Handle(std::exchange(m_hFile, -1));
  if (!::CloseHandle(file)) ThrowFileError(::GetLastError());
}

void CFile::CommitReplacement() {
  if (copyOver_) {
    CopyOverTarget();
    ::DeleteFileA(newFile_.c_str());
  } else if (!PutInPlace(newFile_, target_)) {
    ThrowFileError(::GetLastError());
  }
  newFile_.clear();
}

// The new text over the target's old bytes. Room for a longer text is taken
// first, so a full disk stops the copy before any old byte is overwritten;
// the target is cut to the new length only once every new byte is in.
void CFile::CopyOverTarget() {
  HANDLE from = ::CreateFileA(newFile_.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (from == INVALID_HANDLE_VALUE) ThrowFileError(::GetLastError());
  HANDLE to = ::CreateFileA(target_.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (to == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    Release(from);
    ThrowFileError(error);
  }
  try {
    LARGE_INTEGER length{};
    if (!::GetFileSizeEx(from, &length)) ThrowFileError(::GetLastError());
    LARGE_INTEGER old{};
    if (!::GetFileSizeEx(to, &old)) ThrowFileError(::GetLastError());
    if (length.QuadPart > old.QuadPart) {
      FILE_ALLOCATION_INFO room{};
      room.AllocationSize = length;
      if (!::SetFileInformationByHandle(to, FileAllocationInfo, &room, sizeof room)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) ThrowFileError(error);
      }
    }
    std::vector<char> block(1 << 16);
    for (;;) {
      DWORD got = 0;
      if (!::ReadFile(from, block.data(), static_cast<DWORD>(block.size()), &got, nullptr)) ThrowFileError(::GetLastError());
      if (got == 0) break;
      WriteAll(to, block.data(), got);
    }
    if (!::SetEndOfFile(to)) ThrowFileError(::GetLastError());
    if (!::FlushFileBuffers(to)) ThrowFileError(::GetLastError());
  } catch (...) {
    Release(from);
    Release(to);
    throw;
  }
  Release(from);
  if (!::CloseHandle(to)) ThrowFileError(::GetLastError());
}

void CFile::DiscardReplacement() noexcept {
  if (m_hFile != -1) Release(Handle(std::exchange(m_hFile, -1)));
  if (!newFile_.empty()) ::DeleteFileA(newFile_.c_str());
  newFile_.clear();
  target_.clear();
  copyOver_ = false;
}
