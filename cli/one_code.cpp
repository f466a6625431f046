/*
 * Settles on one kanji code for the values of a message and words the reason. DecideMessageCode
 * has CountValues tally the 8-bit values, then VerdictOf turns the finished tallies into a code
 * and the basis it rests on; DescribeMessageCode later reads the same tallies back as text. The
 * detected vector is shared with the caller and filled in on demand, so a detection made here need
 * not be repeated there.
 */
#include "cli/one_code.h"

#include <string>

#include "engine/jconv.h"

namespace kaimoji_cli {
namespace {

// A 0 in detected means not asked yet; the answer is stored in the caller's vector, which must be
// as long as values.
int Detected(const std::vector<std::string_view>& values, std::vector<int>& detected, std::size_t i) {
  if (detected[i] == 0) detected[i] = jconv::DetectCode(values[i].data(), values[i].size());
  return detected[i];
}

// The values the rule counts: 8-bit ones that are no JIS.
bool Counts(const std::vector<std::string_view>& values, const std::vector<ValueBytes>& bytes,
            std::vector<int>& detected, std::size_t i) {
  // The order of the tests keeps detection off for values without an ESC.
  return bytes[i].eight_bit && !(bytes[i].escape && KeepsJis(Detected(values, detected, i)));
}

void CountValues(const std::vector<std::string_view>& values, const std::vector<ValueBytes>& bytes,
                 std::vector<int>& detected, MessageCode& c) {
  // Each value's validity is known from its scan: one loop counts all (in
  // locals, which the detection's call leaves in registers), and EUC-JP and
  // Shift-JIS are kept only where the rule asks for them.
  std::size_t eight_bit = 0, utf8 = 0, euc = 0, sjis = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!Counts(values, bytes, detected, i)) continue;
    ++eight_bit;
    // One value can be valid in several codes, so these counts may add up to more than eight_bit.
    utf8 += bytes[i].utf8;
    euc += bytes[i].euc;
    sjis += bytes[i].sjis;
  }
  c.eight_bit = eight_bit;
  c.utf8 = utf8;
  if (c.utf8 == c.eight_bit) return;  // the rule needs no more
  c.euc = euc;
  c.sjis = sjis;
  // The detection counts only break a tie of valid EUC-JP values.
  if (c.euc != c.sjis || c.euc == 0) return;
  // Values detected as neither code for certain add to neither count: with three tied values
  // detected as EUC-JP, EUC-JP and KC_EUC_OR_SJIS, the counts are 2 to 0 and EUC-JP wins.
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!Counts(values, bytes, detected, i)) continue;
    c.detected_euc += Detected(values, detected, i) == jconv::KC_EUC;
    c.detected_sjis += Detected(values, detected, i) == jconv::KC_SJIS;
  }
}

std::string Of(std::size_t part, std::size_t whole) { return std::to_string(part) + " of " + std::to_string(whole); }

struct Verdict {
  CodeBasis basis;
  ValueCode code;
};

struct Hint {
  std::string_view charset;
  ValueCode code;
};

// Matched exactly, so the charset has to arrive in lower case.
constexpr Hint kHints[] = {{"euc-jp", ValueCode::Euc},         {"x-euc-jp", ValueCode::Euc},
                           {"shift_jis", ValueCode::ShiftJis}, {"shift-jis", ValueCode::ShiftJis},
                           {"x-sjis", ValueCode::ShiftJis},    {"cp932", ValueCode::ShiftJis},
                           {"windows-31j", ValueCode::ShiftJis}};

}  // namespace

const char* ValueCodeName(ValueCode code) {
  switch (code) {
    case ValueCode::Ascii: return "ASCII";
    case ValueCode::Utf8: return "UTF-8";
    case ValueCode::Euc: return "EUC-JP";
    case ValueCode::ShiftJis: return "Shift-JIS";
    case ValueCode::Jis: return "JIS";
  }
  return "?";
}


namespace {

Verdict VerdictOf(const MessageCode& c, std::string_view charset) {
  // Has to come before the UTF-8 test, which 0 == 0 would also pass.
  if (c.eight_bit == 0) return {CodeBasis::NoEightBit, ValueCode::Ascii};
  if (c.utf8 == c.eight_bit) return {CodeBasis::AllUtf8, ValueCode::Utf8};
  // The larger count is enough, even if some values are valid in neither code: 5 against 4 of 9
  // gives EUC-JP.
  if (c.euc != c.sjis) return {CodeBasis::Validity, c.euc > c.sjis ? ValueCode::Euc : ValueCode::ShiftJis};
  // No value is valid in either code, so the charset is not consulted.
  if (c.euc == 0) return {CodeBasis::Undecided, ValueCode::ShiftJis};
  if (c.detected_euc != c.detected_sjis) {
    return {CodeBasis::Detection, c.detected_euc > c.detected_sjis ? ValueCode::Euc : ValueCode::ShiftJis};
  }
  for (const Hint& hint : kHints) {
    if (hint.charset == charset) return {CodeBasis::Charset, hint.code};
  }
  // The code here is only a filler: CodeOfValue ignores it while decided is false.
  return {CodeBasis::Undecided, ValueCode::ShiftJis};
}

}  // namespace

MessageCode DecideMessageCode(const std::vector<std::string_view>& values, const std::vector<ValueBytes>& bytes,
                              std::vector<int>& detected, std::string_view charset) {
  MessageCode c;
  CountValues(values, bytes, detected, c);
  const Verdict verdict = VerdictOf(c, charset);
  c.decided = verdict.basis != CodeBasis::Undecided;
  c.basis = verdict.basis;
  c.code = verdict.code;
  // Kept only where the verdict rests on it, so that most messages copy nothing.
  if (c.basis == CodeBasis::Charset) c.charset = charset;
  return c;
}

MessageCode DecideMessageCode(const std::vector<std::string_view>& values, std::vector<int>& detected,
                              std::string_view charset) {
  std::vector<ValueBytes> bytes;
  bytes.reserve(values.size());
  for (const std::string_view value : values) bytes.push_back(ScanValue(value));
  return DecideMessageCode(values, bytes, detected, charset);
}

std::string DescribeMessageCode(const MessageCode& c) {
  const std::string name = c.decided ? ValueCodeName(c.code) : "per value";
  if (c.basis == CodeBasis::NoEightBit) return name + " (no 8-bit value)";
  const std::string all = std::to_string(c.eight_bit) + " 8-bit values";
  if (c.basis == CodeBasis::AllUtf8) return name + " (all " + all + " are valid UTF-8)";
  std::string why = Of(c.euc, c.eight_bit) + " valid as EUC-JP, " + Of(c.sjis, c.eight_bit) + " as Shift-JIS";
  // The detection counts are filled only for a tie above zero, so they are shown only then.
  if (c.basis != CodeBasis::Validity && c.euc > 0) {
    why += "; detected EUC-JP " + std::to_string(c.detected_euc) + ", Shift-JIS " + std::to_string(c.detected_sjis);
  }
  if (c.basis == CodeBasis::Charset) why += "; charset=" + c.charset;
  if (c.basis == CodeBasis::Undecided) why += ": kept per value";
  return name + " (" + why + ")";
}

ValueCode CodeOfValue(std::string_view value, int detected, const MessageCode& message) {
  return CodeOfValue(ScanValue(value), detected, message);
}

}  // namespace kaimoji_cli
