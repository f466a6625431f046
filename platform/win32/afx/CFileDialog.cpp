// CFileDialog's Save-As dialog: the system's common dialog (GetSaveFileName).
#include "platform/afx/CFileDialog.h"

#include <vector>

namespace {

// "Text Files (*.TXT)|*.TXT|All Files (*.*)|*.*||" with NULs for the bars:
// the pairs the common dialog takes, ended by an empty string.
std::vector<char> SystemFilter(const std::string& filter) {
  std::vector<char> pairs(filter.begin(), filter.end());
  for (char& at : pairs) {
    if (at == '|') at = '\0';
  }
  pairs.push_back('\0');
  pairs.push_back('\0');
  return pairs;
}

// Room for the longest path the system gives (32,767 characters, each up to
// two bytes in code page 932).
constexpr DWORD kPathBytes = 65536;

}  // namespace

int CFileDialog::DoModal() {
  if (opens_) return IDCANCEL;  // only the Save-As dialog is used
  std::vector<char> path(kPathBytes, '\0');
  initialName_.copy(path.data(), path.size() - 1);
  const std::vector<char> filter = SystemFilter(filter_);
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner_ ? ::GetAncestor(owner_, GA_ROOT) : nullptr;
  dialog.lpstrFilter = filter_.empty() ? nullptr : filter.data();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = kPathBytes;
  dialog.lpstrDefExt = defaultExtension_.empty() ? nullptr : defaultExtension_.c_str();
  dialog.Flags = flags_ | OFN_EXPLORER;
  if (!::GetSaveFileNameA(&dialog)) return IDCANCEL;
  path_ = path.data();
  return IDOK;
}
