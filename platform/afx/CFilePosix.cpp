#include "platform/afx/CFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

[[noreturn]] void ThrowFileError(int osError) {
  throw CFileException(CFileException::OsErrorToException(osError), osError);
}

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

CFile::~CFile() {
  if (fd_ >= 0) ::close(fd_);
}

BOOL CFile::Open(const char* path, UINT flags, CFileException* error) {
  if (fd_ >= 0) Close();
  int fd = ::open(path, OpenMode(flags), 0666);
  int osError = errno;
  struct stat info {};
  if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    fd = -1;
    osError = EISDIR;
  }
  if (fd < 0) {
    if (error) *error = CFileException(CFileException::OsErrorToException(osError), osError);
    return FALSE;
  }
  fd_ = fd;
  return TRUE;
}

std::size_t CFile::Read(void* buffer, std::size_t count) {
  auto* bytes = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    ssize_t got = ::read(fd_, bytes + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ThrowFileError(errno);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void CFile::Write(const void* buffer, std::size_t count) {
  const auto* bytes = static_cast<const char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    ssize_t put = ::write(fd_, bytes + done, count - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) ThrowFileError(errno);
    if (put == 0) ThrowFileError(ENOSPC);  // stored nothing: as a full disk
    done += static_cast<std::size_t>(put);
  }
}

std::uint64_t CFile::GetLength() const {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) ThrowFileError(errno);
  return static_cast<std::uint64_t>(info.st_size);
}

void CFile::Flush() {
  // A file that cannot be synchronised (a device) has nothing to commit.
  if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) ThrowFileError(errno);
}

void CFile::Close() {
  if (fd_ < 0) return;
  int result = ::close(std::exchange(fd_, -1));
  if (result != 0 && errno != EINTR) ThrowFileError(errno);
}
