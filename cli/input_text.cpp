#include "cli/input_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "cli/file_error.h"

namespace kaimoji_cli {
namespace {

bool IsStandardInput(const std::string& path) { return path.empty() || path == "-"; }

std::string InputName(const std::string& path) {
  return IsStandardInput(path) ? "standard input" : "'" + path + "'";
}

// Closes a file descriptor that this program opened.
class OpenFile {
 public:
  explicit OpenFile(const std::string& path)
      : fd_(IsStandardInput(path) ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC)),
        owned_(!IsStandardInput(path)) {
    if (fd_ < 0) throw MakeFileError("open", InputName(path), errno);
  }
  ~OpenFile() {
    if (owned_) close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
  bool owned_;
};

// What a regular file says its size is; 0 for everything else (and for the
// files of /proc, which say 0 too).
std::size_t ExpectedSize(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) return 0;
  return static_cast<std::size_t>(std::min<std::uintmax_t>(static_cast<std::uintmax_t>(info.st_size), kMaxInputSize));
}

FileError TooLarge(const std::string& name) {
  return FileError("cannot read " + name + ": larger than " + std::to_string(kMaxInputSize) + " bytes");
}

// Reads to the end of the file, whatever its size turns out to be: a file
// that shrinks or grows meanwhile gives what was read. Room for the expected
// size and one byte more lets a file of unchanged size end in one read and
// one read of nothing; past that the buffer doubles as for a pipe.
void ReadAll(int fd, ByteBuffer& into, const std::string& name) {
  into.ReserveInHugePages(ExpectedSize(fd) + 1);
  for (;;) {
    if (into.size() > kMaxInputSize) throw TooLarge(name);
    char* to = into.Reserve(1);
    const ssize_t got = read(fd, to, into.spare());
    if (got == 0) return;
    if (got < 0) {
      if (errno == EINTR) continue;
      throw MakeFileError("read", name, errno);
    }
    into.Grow(static_cast<std::size_t>(got));
  }
}

}  // namespace


InputText::InputText(const std::string& path) {
  const OpenFile file(path);
  const std::string name = InputName(path);
  // A size past the limit is left to ReadAll, which refuses it.
  if (const std::size_t size = ExpectedSize(file.fd()); size > 0 && size < kMaxInputSize) {
    mapped_.emplace(file.fd(), size, name);
    if (mapped_->mapped()) {
      bytes_ = mapped_->bytes();
      return;
    }
    mapped_.reset();
  }
  ReadAll(file.fd(), read_, name);
  bytes_ = read_.view();
}

}  // namespace kaimoji_cli
