#include "cli/output_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <vector>

#include "cli/file_error.h"

namespace kaimoji_cli {
namespace {

// Returns 0, or the errno of the first failing write.
int WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t put = write(fd, text.data(), text.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    text.remove_prefix(static_cast<std::size_t>(put));
  }
  return 0;
}

// The permissions OUT keeps, or those open() gives a new file.
mode_t TargetMode(const std::string& target) {
  struct stat info {};
  if (stat(target.c_str(), &info) == 0) return info.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The new file, made next to the target so the rename stays on one file system.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& target) : name_(target + ".XXXXXX"), mode_(TargetMode(target)) {
    std::vector<char> pattern(name_.begin(), name_.end());
    pattern.push_back('\0');
    fd_ = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) throw MakeFileError("write", "'" + target + "'", errno);
    name_ = pattern.data();
  }
  ~TemporaryFile() {
    if (fd_ >= 0) close(fd_);
    if (!kept_) unlink(name_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Writes and closes; returns 0 or the errno of what failed.
  int Fill(std::string_view text) {
    int error = WriteAll(fd_, text);
    if (!error && fchmod(fd_, mode_) != 0) error = errno;
    // Late write errors (quota, network file systems) show up here, not at rename.
    if (!error && fsync(fd_) != 0) error = errno;
    if (close(fd_) != 0 && !error) error = errno;
    fd_ = -1;
    return error;
  }

  int RenameTo(const std::string& target) {
    if (std::rename(name_.c_str(), target.c_str()) != 0) return errno;
    kept_ = true;
    return 0;
  }

 private:
  std::string name_;
  mode_t mode_;
  int fd_ = -1;
  bool kept_ = false;
};

// Where a new file has to go so that OUT shows it: OUT itself, or, when OUT
// is a symbolic link, the file at the end of its chain of links, so that the
// link stays a link. A chain that does not end (a loop) is left to open() to
// report.
std::string LinkTarget(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1);
    const ssize_t got = readlink(path.c_str(), target.data(), target.size());
    if (got < 0 || static_cast<std::size_t>(got) >= target.size()) return path;
    const std::string next(target.data(), static_cast<std::size_t>(got));
    const std::size_t slash = path.rfind('/');
    path = next.front() == '/' || slash == std::string::npos ? next : path.substr(0, slash + 1) + next;
  }
  return path;
}

// Whether OUT exists and is no regular file (a device, a FIFO, a socket...):
// such a file is written as it stands, never replaced.
bool IsSpecialFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

int WriteInPlace(const std::string& path, std::string_view text) {
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = WriteAll(fd, text);
  if (close(fd) != 0 && !error) error = errno;
  return error;
}

int ReplaceFile(const std::string& path, std::string_view text) {
  const std::string target = LinkTarget(path);
  TemporaryFile file(target);
  int error = file.Fill(text);
  if (!error) error = file.RenameTo(target);
  return error;
}

}  // namespace

bool IsStreamedOutput(const std::string& path) { return path.empty() || IsSpecialFile(path); }

StreamedOutput::StreamedOutput(const std::string& path)
    : name_(path.empty() ? "standard output" : "'" + path + "'"),
      file_(path.empty() ? STDOUT_FILENO : open(path.c_str(), O_WRONLY | O_CLOEXEC)),
      owned_(!path.empty()) {
  if (file_ < 0) throw MakeFileError("write", name_, errno);
}

StreamedOutput::~StreamedOutput() {
  if (owned_ && file_ >= 0) close(file_);
}

void StreamedOutput::Write(std::string_view bytes) {
  if (const int error = WriteAll(file_, bytes)) throw MakeFileError("write", name_, error);
}

void StreamedOutput::Close() {
  if (!owned_ || file_ < 0) return;
  const int fd = file_;
  file_ = -1;
  if (close(fd) != 0) throw MakeFileError("write", name_, errno);
}

void WriteOutputText(const std::string& path, std::string_view text) {
  if (path.empty()) {
    if (const int error = WriteAll(STDOUT_FILENO, text)) {
      throw MakeFileError("write", "standard output", error);
    }
    return;
  }
  const int error = IsSpecialFile(path) ? WriteInPlace(path, text) : ReplaceFile(path, text);
  if (error) throw MakeFileError("write", "'" + path + "'", error);
}

}  // namespace kaimoji_cli
