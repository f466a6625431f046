// Dropped-file input: the first file of a drop, read whole and decoded like
// clipboard text.
#include <cstdint>

#include "app/CClipDlg.h"
#include "app/TemporaryBuffer.h"

namespace {

// The longest file taken: one byte less than the clipboard's limit.
constexpr std::uint64_t kMaxFileBytes = 32766;

// Releases a drop once, on whichever path the handler leaves.
class DropRelease {
 public:
  explicit DropRelease(HDROP drop) : drop_(drop) {}
  ~DropRelease() { Now(); }
  DropRelease(const DropRelease&) = delete;
  DropRelease& operator=(const DropRelease&) = delete;

  void Now() {
    if (drop_) ::DragFinish(drop_);
    drop_ = nullptr;
  }

 private:
  HDROP drop_;
};

// The full path of the drop's first file, however long.
CString FirstFileName(HDROP drop) {
  const UINT length = ::DragQueryFile(drop, 0, nullptr, 0);
  CString name;
  ::DragQueryFile(drop, 0, name.GetBufferSetLength(static_cast<int>(length)), length + 1);
  return name;
}

enum class FileText { Read, CannotOpen, TooLarge, OutOfMemory };

// The file's bytes up to its first NUL into `text`; the file is closed on
// every path.
FileText ReadFileText(const char* path, CString& text) {
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::modeRegularOnly)) return FileText::CannotOpen;
  const std::uint64_t length = file.GetLength();
  if (length > kMaxFileBytes) return FileText::TooLarge;
  // Zero-filled and one byte longer than the file, so the text ends in NUL.
  TemporaryBuffer buffer(length + 1);
  if (!buffer.Get()) return FileText::OutOfMemory;
  file.Read(buffer.Get(), length);
  file.Close();
  try {
    text = buffer.Get();
  } catch (const CMemoryException&) {
    return FileText::OutOfMemory;
  }
  return FileText::Read;
}

}  // namespace

// The file's full name, however long.
void CClipDlg::ShowCannotOpen(const CString& path) {
  CString message("Could not open file \"");
  message += path;
  message += "\"";
  MessageBox(message, nullptr, MB_OK);
}

// WM_DROPFILES, posted by the window system when files from the file
// manager are dropped on the dialog. Only the first file is used.
void CClipDlg::OnDropFiles(HDROP drop) {
  DropRelease release(drop);
  const CString path = FirstFileName(drop);
  CString input;
  switch (ReadFileText(path, input)) {
    case FileText::CannotOpen:
      ShowCannotOpen(path);
      return;
    case FileText::TooLarge:
      release.Now();
      ShowTooLarge();
      return;
    case FileText::OutOfMemory:
      release.Now();
      ShowMemoryError();
      return;
    case FileText::Read:
      break;
  }
  UrlDecode(input);
  release.Now();
  ShowWindow(SW_SHOWNORMAL);
  SetActiveWindow();
}
