/*
 * Converts JIS text one character at a time, with mode telling whether bytes are read in pairs.
 * Each ESC is removed from the caller's buffer, so the input changes.
 */
#include "tests/support/jis_stepwise.h"

#include "engine/jconv.h"

namespace kaimoji_test {

std::string JisStepwise(char* s) {
  std::string destination;
  int mode = 0;
  size_t i = 0;
  auto at = [s](size_t k) { return static_cast<unsigned char>(s[k]); };
  while (at(i)) {
    const unsigned char c = at(i);
    if (c == 0x1B) {
      ++i;
      jconv::SkipESCSeq(s + i, at(i), &mode);
      if (!at(i)) break;  // the text ended right after the ESC or its '$' / '('
      ++i;
    } else if (c == 0x0D || c == 0x0A) {
      // A line end returns to single bytes.
      mode = 0;
      destination += static_cast<char>(c);
      ++i;
    } else if (mode) {
      unsigned short first = c, second = at(i + 1);
      jconv::jis2sjis(first, second);
      destination += static_cast<char>(first);
      destination += static_cast<char>(second);
      // The pair's second byte was the final NUL; advancing by two would pass it.
      if (!at(i + 1)) break;
      i += 2;
    } else {
      destination += static_cast<char>(c);
      ++i;
    }
  }
  return destination;
}

}  // namespace kaimoji_test
