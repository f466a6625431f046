/*
 * Wraps one POSIX descriptor, kept in fd_, where -1 means none is held. GetLength, Read and Close
 * need a successful Open first. Open refuses by returning FALSE; the later calls throw with errno
 * translated.
 */
#include "app/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

[[noreturn]] void ThrowFileError() {
  const int error = errno;
  throw CFileException(CFileException::OsErrorToException(error), error);
}

bool IsRegular(const struct stat& status) { return S_ISREG(status.st_mode); }

}  // namespace

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

BOOL InputFile::Open(const char* path) {
  struct stat status {};
  if (::stat(path, &status) != 0 || !IsRegular(status)) return FALSE;
  fd_ = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) return FALSE;
  if (::fstat(fd_, &status) != 0 || !IsRegular(status)) {
    ::close(fd_);
    fd_ = -1;
    return FALSE;
  }
  return TRUE;
}

std::uint64_t InputFile::GetLength() const {
  struct stat status {};
  if (::fstat(fd_, &status) != 0) ThrowFileError();
  return static_cast<std::uint64_t>(status.st_size);
}

std::size_t InputFile::Read(void* buffer, std::size_t count) {
  auto* into = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = ::read(fd_, into + done, count - done);
    // The file may have shrunk since its length was taken, so the result can be less than count.
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      ThrowFileError();
    }
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void InputFile::Close() {
  // fd_ is cleared before closing, so if this throws, the destructor does not close the same
  // number again.
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) ThrowFileError();
}
