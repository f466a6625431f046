/*
 * Runs the Save As dialog in rounds: show it, turn the modal loop until AnswerSaveAs sets the
 * answer, complete the path and, if the flags ask for it, put the overwrite question. Cancelling
 * or an accepted path ends the run, while refusing to overwrite starts another round on the same
 * state.
 */
#include "platform/model/SaveAsDialog.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/model/FrontEnd.h"
#include "platform/model/MessageBox.h"
#include "platform/model/MessageLoop.h"
#include "platform/api/WinApi.h"
#include "platform/model/Window.h"

namespace win {
namespace {

std::vector<SaveAsState*> openDialogs;  // innermost last

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

std::string CurrentDirectory() {
  std::vector<char> buffer(4096);
  while (!::getcwd(buffer.data(), buffer.size())) {
    // The buffer doubles from 4096 bytes, and the last try is made with 2 MiB. If that fails too,
    // "." keeps the path relative to the current directory.
    if (buffer.size() > (1u << 20)) return ".";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

bool ReplaceExisting(const SaveAsState& state, const std::string& path) {
  std::string question = path + " already exists.\nDo you want to replace it?";
  return MessageBox(state.owner, question.c_str(), "Save As", MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

}  // namespace

std::string CompleteSavePath(const std::string& chosen, const std::string& defaultExtension) {
  std::string path = !chosen.empty() && chosen[0] == '/' ? chosen : CurrentDirectory() + "/" + chosen;
  std::size_t slash = path.rfind('/');
  // The search starts at the last slash, so dots in directory names do not count: "/a.b/notes"
  // with "txt" becomes "/a.b/notes.txt". A name that ends in a dot, such as "notes.", stays as it
  // is.
  bool hasExtension = path.find('.', slash) != std::string::npos;
  if (!hasExtension && !defaultExtension.empty()) path += "." + defaultExtension;
  return path;
}

std::optional<std::string> RunSaveAsDialog(SaveAsState state) {
  state.showsReadOnlyBox = (state.flags & OFN_HIDEREADONLY) == 0;
  HWND topLevel = TopLevelOf(state.owner);
  struct Open {
    SaveAsState& state;
    HWND disabled;
    Open(SaveAsState& s, HWND topLevel) : state(s), disabled(IsWindowEnabled(topLevel) ? topLevel : nullptr) {
      if (disabled) EnableWindow(disabled, FALSE);
      openDialogs.push_back(&state);
    }
    ~Open() {
      openDialogs.pop_back();
      if (disabled) EnableWindow(disabled, TRUE);
      GetFrontEnd().SaveAsClosed(state);
    }
  } open{state, topLevel};

  for (;;) {
    // Reset before the front end hears of the round, or the previous answer would end the loop at
    // once.
    state.answered = false;
    state.chosen.reset();
    GetFrontEnd().SaveAsOpened(state);
    RunModalLoop([&] { return state.answered; });
    if (!state.chosen) return std::nullopt;
    std::string path = CompleteSavePath(*state.chosen, state.defaultExtension);
    bool ask = (state.flags & OFN_OVERWRITEPROMPT) && Exists(path);
    // The owner is already disabled here, so the question box leaves it disabled when it closes.
    // Meanwhile answered is still true, which makes AnswerSaveAs refuse a new path.
    if (!ask || ReplaceExisting(state, path)) return path;
  }
}

const SaveAsState* OpenSaveAsDialog() { return openDialogs.empty() ? nullptr : openDialogs.back(); }

bool AnswerSaveAs(std::optional<std::string> path) {
  if (openDialogs.empty() || openDialogs.back()->answered) return false;
  openDialogs.back()->chosen = std::move(path);
  openDialogs.back()->answered = true;
  return true;
}

void ResetSaveAsDialogs() { openDialogs.clear(); }

}  // namespace win
