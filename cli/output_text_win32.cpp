// Windows: the result goes into a new file beside OUT, which then replaces
// OUT in one move (MoveFileExW), so a failed write never leaves a cut-off
// file behind. A symbolic link at OUT stays and the file it leads to is
// replaced; a device (NUL, a port) is written as it stands.
#include <windows.h>

#include <algorithm>
#include <string>

#include "cli/output_text.h"
#include "cli/windows_text.h"

namespace kaimoji_cli {
namespace {

// Returns 0, or the error of the first failing write.
DWORD WriteAll(HANDLE handle, std::string_view text) {
  while (!text.empty()) {
    DWORD put = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1u << 30));
    if (!WriteFile(handle, text.data(), chunk, &put, nullptr)) return GetLastError();
    text.remove_prefix(put);
  }
  return 0;
}

// Closes a handle that this program opened.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (valid()) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  // Closes now; returns 0 or the error.
  DWORD Close() {
    const DWORD error = CloseHandle(handle_) ? 0 : GetLastError();
    handle_ = INVALID_HANDLE_VALUE;
    return error;
  }

 private:
  HANDLE handle_;
};

HANDLE OpenExisting(const std::wstring& path, DWORD access) {
  return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Whether OUT exists and is no file on disk (NUL, CON, a port, a pipe).
bool IsSpecialFile(const std::wstring& path) {
  const Handle file(OpenExisting(path, 0));
  return file.valid() && GetFileType(file.get()) != FILE_TYPE_DISK;
}

// The file a symbolic link (or a chain of them) at OUT leads to, so that the
// link stays a link; OUT itself otherwise, or when that file is missing.
std::wstring LinkTarget(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return path;
  const Handle file(OpenExisting(path, 0));
  if (!file.valid()) return path;
  std::wstring final(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(file.get(), final.data(), static_cast<DWORD>(final.size()), 0);
  if (length >= final.size()) {
    final.resize(length);
    length = GetFinalPathNameByHandleW(file.get(), final.data(), static_cast<DWORD>(final.size()), 0);
  }
  if (length == 0 || length >= final.size()) return path;
  final.resize(length);
  return final;
}

// Creates TARGET.<process>-<n>.tmp for the first n not taken; returns
// INVALID_HANDLE_VALUE with GetLastError() set when that fails.
HANDLE CreateBeside(const std::wstring& target, std::wstring& name) {
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    name = target + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt) + L".tmp";
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

// The new file, made next to the target so the move stays on one volume.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::wstring& target)
      : file_(CreateBeside(target, name_)), error_(file_.valid() ? 0 : GetLastError()), created_(file_.valid()) {}
  ~TemporaryFile() {
    if (file_.valid()) file_.Close();
    if (created_ && !kept_) DeleteFileW(name_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Writes and closes; returns 0 or the error of what failed.
  DWORD Fill(std::string_view text) {
    if (error_) return error_;
    DWORD error = WriteAll(file_.get(), text);
    // Late write errors (quota, network shares) show up here, not at the move.
    if (!error && !FlushFileBuffers(file_.get())) error = GetLastError();
    const DWORD closed = file_.Close();
    return error ? error : closed;
  }

  DWORD MoveTo(const std::wstring& target) {
    if (!MoveFileExW(name_.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return GetLastError();
    }
    kept_ = true;
    return 0;
  }

 private:
  std::wstring name_;
  Handle file_;
  DWORD error_;
  bool created_;
  bool kept_ = false;
};

DWORD WriteInPlace(const std::wstring& path, std::string_view text) {
  Handle file(OpenExisting(path, GENERIC_WRITE));
  if (!file.valid()) return GetLastError();
  const DWORD error = WriteAll(file.get(), text);
  const DWORD closed = file.Close();
  return error ? error : closed;
}

DWORD ReplaceFile(const std::wstring& path, std::string_view text) {
  const std::wstring target = LinkTarget(path);
  TemporaryFile file(target);
  DWORD error = file.Fill(text);
  if (!error) error = file.MoveTo(target);
  return error;
}

}  // namespace

bool IsStreamedOutput(const std::string& path) { return path.empty() || IsSpecialFile(WideFromUtf8(path)); }

StreamedOutput::StreamedOutput(const std::string& path)
    : name_(path.empty() ? "standard output" : "'" + path + "'"),
      file_(path.empty() ? GetStdHandle(STD_OUTPUT_HANDLE) : OpenExisting(WideFromUtf8(path), GENERIC_WRITE)),
      owned_(!path.empty()) {
  if (file_ == INVALID_HANDLE_VALUE) throw MakeWindowsFileError("write", name_, GetLastError());
}

StreamedOutput::~StreamedOutput() {
  if (owned_ && file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
}

void StreamedOutput::Write(std::string_view bytes) {
  if (const DWORD error = WriteAll(file_, bytes)) throw MakeWindowsFileError("write", name_, error);
}

void StreamedOutput::Close() {
  if (!owned_ || file_ == INVALID_HANDLE_VALUE) return;
  const HANDLE file = file_;
  file_ = INVALID_HANDLE_VALUE;
  if (!CloseHandle(file)) throw MakeWindowsFileError("write", name_, GetLastError());
}

void WriteOutputText(const std::string& path, std::string_view text) {
  if (path.empty()) {
    if (const DWORD error = WriteAll(GetStdHandle(STD_OUTPUT_HANDLE), text)) {
      throw MakeWindowsFileError("write", "standard output", error);
    }
    return;
  }
  const std::wstring wide = WideFromUtf8(path);
  const DWORD error = IsSpecialFile(wide) ? WriteInPlace(wide, text) : ReplaceFile(wide, text);
  if (error) throw MakeWindowsFileError("write", "'" + path + "'", error);
}

}  // namespace kaimoji_cli
