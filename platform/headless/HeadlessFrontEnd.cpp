/*
 * Connects the window model to a test: WaitForInput runs the acts the baton delivers, and the
 * other callbacks append to the record vectors or take answers from the script queues.
 */
#include "platform/headless/HeadlessFrontEnd.h"

#include "platform/model/Icon.h"
#include "platform/model/MessageBox.h"
#include "platform/model/SaveAsDialog.h"
#include "platform/model/Window.h"

namespace headless {

void HeadlessFrontEnd::WaitForInput() {
  if (closed) throw win::FrontEndClosed{};
  // The act runs on the program's thread inside its wait, so an exception from it unwinds through
  // the program.
  if (std::function<void()> act = baton_.Idle()) act();
}

void HeadlessFrontEnd::Draw(HWND hwnd) {
  if (win::Window* window = win::FindWindow(hwnd)) draws.push_back({hwnd, window->text});
}

void HeadlessFrontEnd::DrawIcon(HWND hwnd, int x, int y, HICON icon) {
  iconDraws.push_back({hwnd, win::IconIdOf(icon), x, y});
}

void HeadlessFrontEnd::MessageBoxOpened(const win::MessageBoxState& box) {
  // Recorded before a scripted answer is given, with answer 0 as the mark of an open box that
  // MessageBoxClosed looks for.
  boxes.push_back({box.owner, box.text, box.caption, box.type, 0});
  if (!boxScript.empty()) {
    int answer = boxScript.front();
    boxScript.pop_front();
    win::AnswerMessageBox(answer);
  }
}

// The innermost box closes first, so its record is the last one still open.
void HeadlessFrontEnd::MessageBoxClosed(const win::MessageBoxState& box) {
  for (auto record = boxes.rbegin(); record != boxes.rend(); ++record) {
    if (record->answer == 0) {
      record->answer = box.answer;
      return;
    }
  }
}

void HeadlessFrontEnd::SaveAsOpened(const win::SaveAsState& dialog) {
  saveAsDialogs.push_back({dialog.owner, dialog.defaultExtension, dialog.flags, dialog.filters, dialog.filterIndex,
                           dialog.showsReadOnlyBox});
  if (!saveAsScript.empty()) {
    // Copied out before the pop destroys the queued entry; an entry without a path is passed on as
    // nullopt.
    std::optional<std::string> path = saveAsScript.front();
    saveAsScript.pop_front();
    win::AnswerSaveAs(path);
  }
}

void HeadlessFrontEnd::Beep(UINT type) { beeps.push_back(type); }

void HeadlessFrontEnd::MessageDelivered(const win::MessageRecord& record) { messages.push_back(record); }

std::optional<std::string> HeadlessFrontEnd::RenderForOtherProgram(UINT format) {
  // Only text can be promised; for other formats the other program stays silent.
  return format == CF_TEXT ? promisedText : std::nullopt;
}

}  // namespace headless
