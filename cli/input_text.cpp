#include "input_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "file_error.h"

namespace kaimoji_cli {
namespace {

constexpr std::size_t kFirstChunk = 1 << 16;

bool IsStandardInput(const std::string& path) { return path.empty() || path == "-"; }

// A regular file's size lets one read fill it; pipes grow the buffer as they go.
std::size_t ExpectedSize(int fd) {
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    return static_cast<std::size_t>(info.st_size) + 1;  // +1 sees the end at once
  }
  return kFirstChunk;
}

std::string ReadAll(int fd, const std::string& name) {
  std::string text(ExpectedSize(fd), '\0');
  std::size_t filled = 0;
  for (;;) {
    if (filled == text.size()) text.resize(text.size() * 2);
    const ssize_t got = read(fd, text.data() + filled, text.size() - filled);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      throw MakeFileError("read", name, errno);
    }
    filled += static_cast<std::size_t>(got);
  }
  text.resize(filled);
  return text;
}

void CutAtFirstNul(std::string& text) {
  const void* nul = std::memchr(text.data(), '\0', text.size());
  if (nul) text.resize(static_cast<std::size_t>(static_cast<const char*>(nul) - text.data()));
}

}  // namespace

std::string InputName(const std::string& path) {
  return IsStandardInput(path) ? "standard input" : "'" + path + "'";
}

std::string ReadInputText(const std::string& path) {
  const bool from_stdin = IsStandardInput(path);
  const int fd = from_stdin ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw MakeFileError("open", InputName(path), errno);
  std::string text;
  try {
    text = ReadAll(fd, InputName(path));
  } catch (...) {
    if (!from_stdin) close(fd);
    throw;
  }
  if (!from_stdin) close(fd);
  CutAtFirstNul(text);
  return text;
}

}  // namespace kaimoji_cli
