// What a value's bytes are, read in one walk: 8-bit or not, an ESC, a
// character reference, and validity as UTF-8, EUC-JP and Shift-JIS. The
// one-code rule and the conversions ask it of every name and value; the
// whole-text checks below say the same things one at a time, and the tests
// and the one-code fuzz target hold the walk to them.
#pragma once

#include <cstddef>
#include <string_view>

namespace kaimoji_cli {

// What the rule reads off the bytes of a value (or name), found in one
// walk so that no step looks at them again. Eight bytes aligned: it is
// returned, looked up and stored as one word.
struct alignas(8) ValueBytes {
  bool eight_bit = false;
  bool escape = false;  // an ESC: possibly JIS
  bool utf8 = true;     // valid UTF-8, as 7-bit text is
  bool euc = true;      // valid EUC-JP (IsValidEucJp)
  bool sjis = true;     // valid Shift-JIS (IsValidShiftJis)
  bool reference = false;  // holds "&#", where a character reference may stand
};

ValueBytes ScanValue(std::string_view text);

// Whole-text checks, each on its own: ScanValue tells them all in one walk.
bool HasEightBit(std::string_view text);
// The length of the text's leading run of 7-bit bytes.
std::size_t AsciiPrefix(std::string_view text);
bool IsValidUtf8(std::string_view text);
// The length of the UTF-8 sequence at text[i], or 0 when none starts there
// (overlong forms, surrogates and values past U+10FFFF are none).
std::size_t Utf8Length(std::string_view text, std::size_t i);
bool IsValidEucJp(std::string_view text);
bool IsValidShiftJis(std::string_view text);

}  // namespace kaimoji_cli
