#include "app/ReplacingFile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// The kernel's own limit on a chain of symbolic links.
constexpr int kMaxLinks = 40;

[[noreturn]] void ThrowFileError(int error) {
  throw CFileException(CFileException::OsErrorToException(error), error);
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

}  // namespace

ReplacingFile::~ReplacingFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!newFile_.empty()) ::unlink(newFile_.c_str());
}

BOOL ReplacingFile::Open(const char* path) {
  target_ = FollowLinks(path);
  // Opening the target for writing, without cutting it, asks the system
  // whether it may be written at all.
  const int existing = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (existing < 0 && errno != ENOENT) return FALSE;
  struct stat replaced {};
  if (existing >= 0) {
    if (::fstat(existing, &replaced) != 0) {
      ::close(existing);
      return FALSE;
    }
    if (!S_ISREG(replaced.st_mode)) return OpenDirectly(existing);
    ::close(existing);
  }
  if (MakeNewFile(existing >= 0 ? &replaced : nullptr)) return TRUE;
  fd_ = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd_ < 0) return FALSE;
  ClearNonBlocking(fd_);
  return TRUE;
}

bool ReplacingFile::MakeNewFile(const struct stat* replaced) {
  const std::string pattern = FolderOf(target_) + "/.kaimoji-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) return false;
  newFile_ = name.data();
  if (!replaced) {
    ::fchmod(fd_, NewFileMode());
    return true;
  }
  // The owner first: changing it clears the set-id bits that fchmod then restores.
  if (replaced->st_uid != ::geteuid() || replaced->st_gid != ::getegid()) {
    if (::fchown(fd_, replaced->st_uid, replaced->st_gid) != 0) {
      // Only the owner's privileges could give the file away; it stays ours.
    }
  }
  ::fchmod(fd_, replaced->st_mode & 07777);
  return true;
}

bool ReplacingFile::OpenDirectly(int fd) {
  ClearNonBlocking(fd);
  fd_ = fd;
  direct_ = true;
  return true;
}

void ReplacingFile::Write(const void* buffer, std::size_t count) {
  const char* from = static_cast<const char*>(buffer);
  while (count > 0) {
    const ssize_t put = ::write(fd_, from, count);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) ThrowFileError(errno);
    if (put == 0) throw CFileException(CFileException::diskFull);
    from += put;
    count -= static_cast<std::size_t>(put);
  }
}

void ReplacingFile::Flush() {
  if (::fsync(fd_) == 0) return;
  // Devices and FIFOs keep nothing to commit.
  if (direct_ && (errno == EINVAL || errno == EROFS || errno == ENOTSUP)) return;
  ThrowFileError(errno);
}

void ReplacingFile::Close() {
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 && errno != EINTR) ThrowFileError(errno);
  if (newFile_.empty()) return;
  if (std::rename(newFile_.c_str(), target_.c_str()) != 0) ThrowFileError(errno);
  newFile_.clear();
  SyncFolder(FolderOf(target_));
}
