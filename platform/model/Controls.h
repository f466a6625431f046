// Push buttons and static controls.
//
// A push button is clicked by the user (Input.h) only while it, and the
// dialog it belongs to, are enabled; a click gives it the focus and sends
// WM_COMMAND with BN_CLICKED to its parent. The character after '&' in its
// text is its mnemonic. A static control shows text or, with SS_ICON, an icon.
#pragma once

#include "platform/model/Window.h"

namespace win {

class ButtonControl : public Window {
 public:
  bool IsDefault() const;  // BS_DEFPUSHBUTTON
};

class StaticControl : public Window {
 public:
  int icon = 0;  // the icon resource shown with SS_ICON
};

// The mnemonic of a label ("Con&vert" gives 'V'), upper-cased, or 0.
char MnemonicOf(const std::string& text);

}  // namespace win
