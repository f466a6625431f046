// The common Save-As dialog, with its overwrite question.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/model/Handles.h"

namespace win {

struct FileFilter {
  std::string description;  // "Text Files (*.TXT)"
  std::string pattern;      // "*.TXT"
};

struct SaveAsState {
  HWND owner = nullptr;
  std::string defaultExtension;  // added to a chosen name without one
  std::string initialName;
  DWORD flags = 0;
  std::vector<FileFilter> filters;
  int filterIndex = 1;           // 1 = the first filter is selected
  bool showsReadOnlyBox = true;  // false with OFN_HIDEREADONLY
  std::optional<std::string> chosen;  // the user's answer while it is checked
  bool answered = false;
};

// Runs the dialog modally, owned by state.owner (disabled meanwhile). The
// user chooses a path or cancels (AnswerSaveAs). A name without an extension
// gets ".<defaultExtension>"; a relative path is taken from the current
// directory. With OFN_OVERWRITEPROMPT an existing file raises the question
// "<path> already exists.\nDo you want to replace it?" (caption "Save As",
// MB_YESNO | MB_ICONEXCLAMATION, owned by state.owner); No lets the user
// choose again. Returns the full path, or nothing when cancelled. Paths are
// raw bytes, never converted.
std::optional<std::string> RunSaveAsDialog(SaveAsState state);

// The open Save-As dialog, or null.
const SaveAsState* OpenSaveAsDialog();

// The user chooses a path (or cancels with nothing). False when no Save-As
// dialog is waiting for an answer.
bool AnswerSaveAs(std::optional<std::string> path);

// The full path a chosen name stands for: the default extension added to a
// final name without a '.', a relative path put under the current directory.
std::string CompleteSavePath(const std::string& chosen, const std::string& defaultExtension);

void ResetSaveAsDialogs();

}  // namespace win
