/*
 * Reads a button's default style and a label's mnemonic.
 */
#include "platform/model/Controls.h"

#include <cctype>

namespace win {

bool ButtonControl::IsDefault() const { return (style & 0x000F) == BS_DEFPUSHBUTTON; }

char MnemonicOf(const std::string& text) {
  // Stopping one short keeps a trailing '&' from being taken as a mnemonic.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;  // "&&" is a plain '&'
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
  }
  return 0;
}

}  // namespace win
