/*
 * Runs modal message boxes as a stack of pointers to states that live in the frames of the
 * MessageBox calls. Each call pushes its state, tells the front end and turns the modal loop; an
 * AnswerMessageBox call made from inside that loop stores the nonzero answer the loop's condition
 * waits for. Boxes can nest, and only the innermost one takes an answer.
 */
#include "platform/model/MessageBox.h"

#include <vector>

#include "platform/model/FrontEnd.h"
#include "platform/model/MessageLoop.h"
#include "platform/api/WinApi.h"
#include "platform/model/Window.h"

namespace win {
namespace {

std::vector<MessageBoxState*> openBoxes;  // innermost last

}  // namespace

const MessageBoxState* OpenMessageBox() { return openBoxes.empty() ? nullptr : openBoxes.back(); }

bool AnswerMessageBox(int answer) {
  if (openBoxes.empty() || !BoxOffers(openBoxes.back()->type, answer)) return false;
  openBoxes.back()->answer = answer;
  return true;
}

bool BoxOffers(UINT type, int answer) {
  switch (type & MB_TYPEMASK) {
    case MB_OK: return answer == IDOK;
    case MB_OKCANCEL: return answer == IDOK || answer == IDCANCEL;
    case MB_YESNO: return answer == IDYES || answer == IDNO;
    default: return false;
  }
}

int BoxEnterAnswer(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL: return IDOK;
    case MB_YESNO: return IDYES;
    default: return 0;
  }
}

int BoxEscapeAnswer(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_OKCANCEL: return IDCANCEL;
    // A yes-no box has no cancelling button, so Esc gives 0, which stands for no answer.
    default: return 0;
  }
}

void ResetMessageBoxes() { openBoxes.clear(); }

}  // namespace win

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  win::MessageBoxState box{owner, text ? text : "", caption ? caption : "Error", type, 0};
  HWND topLevel = win::TopLevelOf(owner);
  // Undone however the box ends, a closing front end included.
  struct Open {
    win::MessageBoxState& box;
    HWND disabled;
    // A null or already disabled window leaves the member disabled null, so a nested box does not
    // enable an owner that an outer box still holds disabled.
    Open(win::MessageBoxState& b, HWND topLevel) : box(b), disabled(IsWindowEnabled(topLevel) ? topLevel : nullptr) {
      if (disabled) EnableWindow(disabled, FALSE);
      win::openBoxes.push_back(&box);
      win::GetFrontEnd().MessageBoxOpened(box);
    }
    ~Open() {
      win::openBoxes.pop_back();
      if (disabled) EnableWindow(disabled, TRUE);
      win::GetFrontEnd().MessageBoxClosed(box);
    }
  } open{box, topLevel};
  win::RunModalLoop([&] { return box.answer != 0; });
  return box.answer;
}

BOOL MessageBeep(UINT type) {
  win::GetFrontEnd().Beep(type);
  return TRUE;
}
