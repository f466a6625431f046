// CFileDialog's Save-As dialog on the model.
#include "platform/afx/CFileDialog.h"

#include "platform/model/SaveAsDialog.h"
#include "platform/model/Window.h"
#include "platform/api/WinApi.h"

namespace {

// "Text Files (*.TXT)|*.TXT|All Files (*.*)|*.*||" -> pairs.
std::vector<win::FileFilter> ParseFilter(const std::string& filter) {
  std::vector<std::string> parts;
  std::string part;
  // A part is stored only when a bar closes it, so text after the last bar is dropped. "A|B||"
  // gives "A", "B" and an empty part.
  for (const char* at = filter.c_str(); *at; ++at) {
    if (*at == '|') {
      parts.push_back(std::move(part));
      part.clear();
    } else {
      part += *at;
    }
  }
  std::vector<win::FileFilter> filters;
  // Takes a description with the pattern after it and stops at an empty description or one without
  // a partner. "A|B||" has three parts: i = 0 makes a pair, i = 2 fails 3 < 3.
  for (std::size_t i = 0; i + 1 < parts.size() && !parts[i].empty(); i += 2) {
    filters.push_back({parts[i], parts[i + 1]});
  }
  return filters;
}

}  // namespace

int CFileDialog::DoModal() {
  if (opens_) return IDCANCEL;  // only the Save-As dialog exists
  win::SaveAsState state;
  state.owner = owner_ ? win::TopLevelOf(owner_) : nullptr;
  state.defaultExtension = defaultExtension_;
  state.initialName = initialName_;
  state.flags = flags_;
  state.filters = ParseFilter(filter_);
  std::optional<std::string> chosen = win::RunSaveAsDialog(std::move(state));
  // Cancelling leaves path_ as it was before the call.
  if (!chosen) return IDCANCEL;
  path_ = std::move(*chosen);
  return IDOK;
}

