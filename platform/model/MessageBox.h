// Message boxes and beeps.
#pragma once

#include <string>

#include "platform/win/Types.h"

inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_ICONHAND = 0x0010;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONASTERISK = 0x0040;
inline constexpr UINT MB_TYPEMASK = 0x000F;
inline constexpr UINT MB_ICONMASK = 0x00F0;

// Shows a modal box owned by `owner` (which is disabled meanwhile) and turns
// the modal loop until the box is answered; sent and posted messages are
// handled while it is open. Returns the answer (IDOK, IDCANCEL, IDYES, IDNO).
// A null caption shows "Error"; the framework passes the application title.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);

// Sounds a beep (0: the default sound).
BOOL MessageBeep(UINT type);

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
