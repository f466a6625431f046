#include "input_text.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "file_error.h"

namespace kaimoji_cli {
namespace {

constexpr std::size_t kChunk = 1 << 16;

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

void ReadAll(int fd, ByteBuffer& into, const std::string& name) {
  for (;;) {
    const ssize_t got = read(fd, into.Reserve(kChunk), kChunk);
    if (got == 0) return;
    if (got < 0) {
      if (errno == EINTR) continue;
      throw MakeFileError("read", name, errno);
    }
    into.Grow(static_cast<std::size_t>(got));
  }
}

std::string_view UpToFirstNul(std::string_view bytes) {
  const void* nul = std::memchr(bytes.data(), '\0', bytes.size());
  return nul ? bytes.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data())) : bytes;
}

}  // namespace

InputText::InputText(const std::string& path) {
  const OpenFile file(path);
  struct stat info {};
  if (fstat(file.fd(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    mapped_size_ = static_cast<std::size_t>(info.st_size);
    mapping_ = mmap(nullptr, mapped_size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.fd(), 0);
    if (mapping_ != MAP_FAILED) {
      text_ = UpToFirstNul({static_cast<const char*>(mapping_), mapped_size_});
      return;
    }
    mapping_ = nullptr;  // some file systems cannot map: read as from a pipe
  }
  ReadAll(file.fd(), read_, InputName(path));
  text_ = UpToFirstNul(read_.view());
}

InputText::~InputText() {
  if (mapping_) munmap(mapping_, mapped_size_);
}

}  // namespace kaimoji_cli
