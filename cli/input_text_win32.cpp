// Windows: every input is read to its end with ReadFile. A file's size when
// it was opened only sizes the first read; a file that another program cuts
// short or lengthens meanwhile gives what was read, as pipes and the files
// of /proc do on Linux.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "cli/input_text.h"
#include "cli/windows_text.h"

namespace kaimoji_cli {
namespace {

bool IsStandardInput(const std::string& path) { return path.empty() || path == "-"; }

std::string InputName(const std::string& path) {
  return IsStandardInput(path) ? "standard input" : "'" + path + "'";
}

// Closes a handle that this program opened. Others may read, write and
// delete the file meanwhile, as on Linux.
class OpenFile {
 public:
  explicit OpenFile(const std::string& path) {
    if (IsStandardInput(path)) {
      handle_ = GetStdHandle(STD_INPUT_HANDLE);
      return;
    }
    const std::wstring name = WideFromUtf8(path);
    // Windows opens no folder for reading; Linux opens it and fails to read it.
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      throw MakeWindowsFileError("read", InputName(path), ERROR_DIRECTORY);
    }
    handle_ = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) throw MakeWindowsFileError("open", InputName(path), GetLastError());
    owned_ = true;
  }
  ~OpenFile() {
    if (owned_) CloseHandle(handle_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  HANDLE handle() const { return handle_; }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  bool owned_ = false;
};

// What a file on disk says its size is; 0 for consoles, pipes and devices.
std::size_t ExpectedSize(HANDLE handle) {
  LARGE_INTEGER size{};
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size) || size.QuadPart <= 0) return 0;
  return static_cast<std::size_t>(std::min<unsigned long long>(static_cast<unsigned long long>(size.QuadPart), kMaxInputSize));
}

FileError TooLarge(const std::string& name) {
  return FileError("cannot read " + name + ": larger than " + std::to_string(kMaxInputSize) + " bytes");
}

// The end of a pipe is a broken pipe once the writer has gone.
bool IsEndOfInput(DWORD error) { return error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF; }

// As on Linux: room for the expected size and one byte more, so a file of
// unchanged size ends in one read and one read of nothing.
void ReadAll(HANDLE handle, ByteBuffer& into, const std::string& name) {
  into.Reserve(ExpectedSize(handle) + 1);
  for (;;) {
    if (into.size() > kMaxInputSize) throw TooLarge(name);
    char* to = into.Reserve(1);
    // ReadFile takes at most 4 GiB - 1 at a time.
    const DWORD room = static_cast<DWORD>(std::min<std::size_t>(into.spare(), 1u << 30));
    DWORD got = 0;
    if (!ReadFile(handle, to, room, &got, nullptr)) {
      if (IsEndOfInput(GetLastError())) return;
      throw MakeWindowsFileError("read", name, GetLastError());
    }
    if (got == 0) return;
    into.Grow(got);
  }
}

}  // namespace

InputText::InputText(const std::string& path) {
  const OpenFile file(path);
  ReadAll(file.handle(), read_, InputName(path));
  bytes_ = read_.view();
}

}  // namespace kaimoji_cli
