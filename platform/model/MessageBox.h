// Message boxes and beeps.
//
// MessageBox disables its owner while it is open and turns the modal loop
// until the box is answered; sent and posted messages are handled meanwhile.
// A null caption shows "Error"; the framework passes the application title.
#pragma once

#include <string>

#include "platform/model/Handles.h"

namespace win {

struct MessageBoxState {
  HWND owner = nullptr;
  std::string text;
  std::string caption;
  UINT type = MB_OK;
  int answer = 0;  // 0 while open
};

// The innermost open box, or null.
const MessageBoxState* OpenMessageBox();

// The user answers the innermost open box. False (nothing happens) when no
// box is open or the answer is not one of the box's buttons.
bool AnswerMessageBox(int answer);

// The answers a box of this type offers, and the ones Enter and Esc give
// (0 for a key that does nothing).
bool BoxOffers(UINT type, int answer);
int BoxEnterAnswer(UINT type);
int BoxEscapeAnswer(UINT type);

void ResetMessageBoxes();

}  // namespace win
