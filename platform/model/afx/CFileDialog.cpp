#include "platform/afx/CFileDialog.h"

#include "platform/afx/CWinApp.h"
#include "platform/afx/CWnd.h"
#include "platform/win/Messages.h"

namespace {

// "Text Files (*.TXT)|*.TXT|All Files (*.*)|*.*||" -> pairs.
std::vector<win::FileFilter> ParseFilter(const char* filter) {
  std::vector<std::string> parts;
  std::string part;
  for (const char* at = filter ? filter : ""; *at; ++at) {
    if (*at == '|') {
      parts.push_back(std::move(part));
      part.clear();
    } else {
      part += *at;
    }
  }
  std::vector<win::FileFilter> filters;
  for (std::size_t i = 0; i + 1 < parts.size() && !parts[i].empty(); i += 2) {
    filters.push_back({parts[i], parts[i + 1]});
  }
  return filters;
}

}  // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExtension, const char* fileName, DWORD flags,
                         const char* filter, CWnd* parent)
    : opens_(openFileDialog != FALSE) {
  CWnd* owner = parent ? parent : AfxGetMainWnd();
  state_.owner = owner ? win::TopLevelOf(owner->m_hWnd) : nullptr;
  state_.defaultExtension = defaultExtension ? defaultExtension : "";
  state_.initialName = fileName ? fileName : "";
  state_.flags = flags;
  state_.filters = ParseFilter(filter);
}

int CFileDialog::DoModal() {
  if (opens_) return IDCANCEL;  // only the Save-As dialog exists
  std::optional<std::string> chosen = win::RunSaveAsDialog(state_);
  if (!chosen) return IDCANCEL;
  path_ = std::move(*chosen);
  return IDOK;
}

CString CFileDialog::GetPathName() const { return CString(path_.data(), static_cast<int>(path_.size())); }
