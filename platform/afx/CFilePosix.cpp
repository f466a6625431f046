// CFile on POSIX systems: descriptors, and a replacement by rename(2).
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/afx/CFile.h"

namespace {

// The kernel's own limit on a chain of symbolic links.
constexpr int kMaxLinks = 40;

[[noreturn]] void ThrowFileError(int osError) {
  throw CFileException(CFileException::OsErrorToException(osError), osError);
}

int Descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

int OpenMode(UINT flags) {
  int mode = O_CLOEXEC;
  switch (flags & 0x3) {
    case CFile::modeWrite: mode |= O_WRONLY; break;
    case CFile::modeReadWrite: mode |= O_RDWR; break;
    default: mode |= O_RDONLY; break;
  }
  if (flags & CFile::modeCreate) mode |= O_CREAT | O_TRUNC;
  return mode;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path finally names: the links of its last name followed, also
// to a file that does not exist yet.
std::string FollowLinks(std::string path) {
  for (int i = 0; i < kMaxLinks; ++i) {
    char link[PATH_MAX];
    const ssize_t size = ::readlink(path.c_str(), link, sizeof link);
    if (size <= 0 || static_cast<std::size_t>(size) == sizeof link) break;
    const std::string to(link, static_cast<std::size_t>(size));
    path = to.front() == '/' ? to : FolderOf(path) + "/" + to;
  }
  return path;
}

// The permissions a newly created file gets.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Writes to a FIFO wait for its reader once it is open.
void ClearNonBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The new file takes the replaced file's owner and permissions. The owner
// first: changing it clears the set-id bits that fchmod then restores.
void TakeOwnerAndMode(int fd, const struct stat* replaced) {
  if (!replaced) {
    ::fchmod(fd, NewFileMode());
    return;
  }
  if (replaced->st_uid != ::geteuid() || replaced->st_gid != ::getegid()) {
    if (::fchown(fd, replaced->st_uid, replaced->st_gid) != 0) {
      // Only the owner's privileges could give the file away; it stays ours.
    }
  }
  ::fchmod(fd, replaced->st_mode & 07777);
}

void WriteAll(int fd, const char* from, std::size_t count) {
  while (count > 0) {
    const ssize_t put = ::write(fd, from, count);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) ThrowFileError(errno);
    if (put == 0) ThrowFileError(ENOSPC);  // stored nothing: as a full disk
    from += put;
    count -= static_cast<std::size_t>(put);
  }
}

// Closes a descriptor that nothing was written through, without reporting.
void Release(int fd) {
  if (fd >= 0) ::close(fd);
}

}  // namespace

int CFileException::OsErrorToException(LONG osError) {
  switch (osError) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY: return accessDenied;
    case EBADF: return invalidFile;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    case EIO: return hardIO;
    case ESPIPE: return badSeek;
    default: return generic;
  }
}

bool CFile::OpenPlain(const char* path, UINT flags, int& osError) {
  const int fd = ::open(path, OpenMode(flags), 0666);
  osError = errno;
  struct stat info {};
  if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    Release(fd);
    osError = EISDIR;
    return false;
  }
  if (fd < 0) return false;
  m_hFile = fd;
  return true;
}

// Checked before opening, so a device is never opened; opened without
// blocking, so a FIFO put in its place meanwhile cannot hang the program.
bool CFile::OpenRegular(const char* path, int& osError) {
  struct stat status {};
  if (::stat(path, &status) != 0) {
    osError = errno;
    return false;
  }
  osError = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
  if (!S_ISREG(status.st_mode)) return false;
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    osError = errno;
    return false;
  }
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    Release(fd);
    return false;
  }
  m_hFile = fd;
  return true;
}

bool CFile::OpenReplacing(const char* path, int& osError) {
  target_ = FollowLinks(path);
  // Opening the target for writing, without cutting it, asks the system
  // whether it may be written at all.
  const int existing = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  osError = errno;
  if (existing < 0 && osError != ENOENT) return false;
  struct stat replaced {};
  if (existing >= 0) {
    if (::fstat(existing, &replaced) != 0) {
      osError = errno;
      Release(existing);
      return false;
    }
    if (!S_ISREG(replaced.st_mode)) {
      ClearNonBlocking(existing);
      m_hFile = existing;
      return true;
    }
    Release(existing);
    copyOver_ = replaced.st_nlink > 1;
  }
  const std::string pattern = FolderOf(target_) + "/.kaimoji-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0) {
    newFile_ = name.data();
    m_hFile = fd;
    if (!copyOver_) TakeOwnerAndMode(fd, existing >= 0 ? &replaced : nullptr);
    return true;
  }
  // No new file in this folder: the target itself, cut and written in place.
  copyOver_ = false;
  const int direct = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  osError = errno;
  if (direct < 0) return false;
  ClearNonBlocking(direct);
  m_hFile = direct;
  return true;
}

std::size_t CFile::Read(void* buffer, std::size_t count) {
  auto* bytes = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = ::read(Descriptor(m_hFile), bytes + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ThrowFileError(errno);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void CFile::Write(const void* buffer, std::size_t count) {
  WriteAll(Descriptor(m_hFile), static_cast<const char*>(buffer), count);
}

std::uint64_t CFile::GetLength() const {
  struct stat info {};
  if (::fstat(Descriptor(m_hFile), &info) != 0) ThrowFileError(errno);
  return static_cast<std::uint64_t>(info.st_size);
}

void CFile::Flush() {
  if (::fsync(Descriptor(m_hFile)) == 0) return;
  // A file that cannot be synchronised (a device, a FIFO) has nothing to commit.
  if (errno == EINVAL || errno == EROFS || errno == ENOTSUP) return;
  ThrowFileError(errno);
}

void CFile::CloseHandle() {
  const int fd = Descriptor(std::exchange(m_hFile, -1));
  if (::close(fd) != 0 && errno != EINTR) ThrowFileError(errno);
}

void CFile::CommitReplacement() {
  if (copyOver_) {
    CopyOverTarget();
    ::unlink(newFile_.c_str());
  } else if (std::rename(newFile_.c_str(), target_.c_str()) != 0) {
    ThrowFileError(errno);
  }
  newFile_.clear();
  SyncFolder(FolderOf(target_));
}

// The new text over the target's old bytes. Room for a longer text is taken
// first, so a full disk stops the copy before any old byte is overwritten;
// the target is cut to the new length only once every new byte is in.
void CFile::CopyOverTarget() {
  const int from = ::open(newFile_.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) ThrowFileError(errno);
  const int to = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (to < 0) {
    const int error = errno;
    Release(from);
    ThrowFileError(error);
  }
  try {
    struct stat source {};
    if (::fstat(from, &source) != 0) ThrowFileError(errno);
    const off_t length = source.st_size;
    if (length > 0) {
      const int reserved = ::posix_fallocate(to, 0, length);
      if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) ThrowFileError(reserved);
    }
    std::vector<char> block(1 << 16);
    for (;;) {
      const ssize_t got = ::read(from, block.data(), block.size());
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) ThrowFileError(errno);
      if (got == 0) break;
      WriteAll(to, block.data(), static_cast<std::size_t>(got));
    }
    if (::ftruncate(to, length) != 0) ThrowFileError(errno);
    if (::fsync(to) != 0) ThrowFileError(errno);
  } catch (...) {
    Release(from);
    Release(to);
    throw;
  }
  Release(from);
  if (::close(to) != 0 && errno != EINTR) ThrowFileError(errno);
}

void CFile::DiscardReplacement() noexcept {
  if (m_hFile != -1) Release(Descriptor(std::exchange(m_hFile, -1)));
  if (!newFile_.empty()) ::unlink(newFile_.c_str());
  newFile_.clear();
  target_.clear();
  copyOver_ = false;
}
