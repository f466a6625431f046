// --one-code: one browser encodes one form in one code, so the values of a
// message share it. The message's code comes from all its 8-bit values:
// UTF-8 when every one is valid UTF-8; otherwise the code in which more of
// them are valid, EUC-JP or Shift-JIS (CP932); a tie goes to the code that
// the per-value detection names more often, then to the mail's charset
// parameter. JIS values (escape sequences, 7-bit) keep JIS whatever the
// rest is. A message still undecided keeps the per-value codes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/value_bytes.h"
#include "engine/jconv.h"

namespace kaimoji_cli {

// The code a value's bytes are read in.
enum class ValueCode { Ascii, Utf8, Euc, ShiftJis, Jis };

const char* ValueCodeName(ValueCode code);

// What the verdict rests on, in the order the rule asks.
enum class CodeBasis { NoEightBit, AllUtf8, Validity, Detection, Charset, Undecided };

struct MessageCode {
  bool decided = false;
  ValueCode code = ValueCode::Ascii;  // for the 8-bit values, when decided
  CodeBasis basis = CodeBasis::Undecided;
  // The 8-bit values, and how many of them are valid in each code or were
  // detected as EUC-JP or Shift-JIS on their own (counted only where the
  // rule asks: all valid UTF-8 leaves EUC-JP and Shift-JIS 0, and a clear
  // majority of either leaves the detection counts 0).
  std::size_t eight_bit = 0, utf8 = 0, euc = 0, sjis = 0, detected_euc = 0, detected_sjis = 0;
  std::string charset;  // the mail's, where the verdict rests on it (CodeBasis::Charset)
};

// The code and why, for --codes: "EUC-JP (9 of 9 valid as EUC-JP, ...)".
std::string DescribeMessageCode(const MessageCode& code);

// values: the decoded values, each followed by a zero byte; bytes: the
// ScanValue of each; detected: DetectCode of each, or 0 where it is not
// known yet, which the rule then works out where it needs it (a message
// whose values are all UTF-8 needs it only for values with an ESC);
// charset: the mail's charset parameter in lower case, or empty.
MessageCode DecideMessageCode(const std::vector<std::string_view>& values, const std::vector<ValueBytes>& bytes,
                              std::vector<int>& detected, std::string_view charset);
// The same, each value scanned here.
MessageCode DecideMessageCode(const std::vector<std::string_view>& values, std::vector<int>& detected,
                              std::string_view charset);

// Whether the code of this value is needed to read it under the message's
// code: always when the message is undecided, else only for a possible JIS
// value (one with an ESC). Inline, as the next two: they are asked for every
// name and value.
inline bool NeedsDetectedCode(const ValueBytes& bytes, const MessageCode& message) {
  return !message.decided || bytes.escape;
}

// The values that keep JIS whatever the message's code is.
inline bool KeepsJis(int detected) { return detected == jconv::KC_JIS_NEW || detected == jconv::KC_JIS_OLD; }

// The code one value is read in: JIS and plain ASCII values by their bytes,
// 8-bit values by the message's code when it was decided, by detected (the
// value's DetectCode, known where NeedsDetectedCode says so) otherwise, as
// the window does.
inline ValueCode CodeOfValue(const ValueBytes& bytes, int detected, const MessageCode& message) {
  if (KeepsJis(detected)) return ValueCode::Jis;
  if (!bytes.eight_bit) return ValueCode::Ascii;
  if (message.decided && message.code != ValueCode::Ascii) return message.code;
  return detected == jconv::KC_EUC ? ValueCode::Euc : ValueCode::ShiftJis;
}
ValueCode CodeOfValue(std::string_view value, int detected, const MessageCode& message);

}  // namespace kaimoji_cli
