#include "cli/one_code.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/jconv.h"

namespace kaimoji_cli {
namespace {

unsigned Byte(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

bool InRange(unsigned byte, unsigned low, unsigned high) { return byte >= low && byte <= high; }

// Utf8Length, small enough to be inlined into the walks that call it for
// every character.
inline std::size_t SequenceLength(std::string_view text, std::size_t i) {
  const unsigned lead = Byte(text, i);
  if (lead < 0x80) return 1;
  if (lead < 0xC2 || lead > 0xF4) return 0;
  const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (i + length > text.size()) return 0;
  // The second byte's range is narrower after E0, ED, F0 and F4 (no
  // overlong forms, surrogates or values past U+10FFFF).
  const unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  const unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  if (!InRange(Byte(text, i + 1), low, high)) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if ((Byte(text, i + k) & 0xC0) != 0x80) return 0;
  }
  return length;
}

bool HasEscape(std::string_view text) { return text.find('\x1b') != std::string_view::npos; }

// Whether a word of four or eight bytes is all 7-bit bytes other than ESC.
template <typename Word>
bool IsPlainWord(const char* at) {
  constexpr Word kOnes = static_cast<Word>(0x0101010101010101u);
  constexpr Word kHigh = kOnes << 7;
  Word word;
  std::memcpy(&word, at, sizeof word);
  const Word x = word ^ (kOnes * 0x1B);
  return ((word | ((x - kOnes) & ~x)) & kHigh) == 0;
}

// The length of the text's leading run of 7-bit bytes other than ESC:
// eight bytes a step, then the last eight (or for a short text, its first
// and last four) at once, overlapping what was tested; byte by byte from
// the word that holds one.
std::size_t PlainPrefix(std::string_view text) {
  const char* const p = text.data();
  const std::size_t n = text.size();
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    if (!IsPlainWord<std::uint64_t>(p + i)) break;
  }
  if (i + 8 > n) {
    if (i == n) return n;
    if (n >= 8 ? IsPlainWord<std::uint64_t>(p + n - 8)
               : n >= 4 && IsPlainWord<std::uint32_t>(p) && IsPlainWord<std::uint32_t>(p + n - 4)) {
      return n;
    }
  }
  while (i < n && static_cast<unsigned char>(p[i]) < 0x80 && p[i] != '\x1b') ++i;
  return i;
}

int Detected(const std::vector<std::string_view>& values, std::vector<int>& detected, std::size_t i) {
  if (detected[i] == 0) detected[i] = jconv::DetectCode(values[i].data(), values[i].size());
  return detected[i];
}

// The values the rule counts: 8-bit ones that are no JIS.
bool Counts(const std::vector<std::string_view>& values, const std::vector<ValueBytes>& bytes,
            std::vector<int>& detected, std::size_t i) {
  return bytes[i].eight_bit && !(bytes[i].escape && KeepsJis(Detected(values, detected, i)));
}

void CountValues(const std::vector<std::string_view>& values, const std::vector<ValueBytes>& bytes,
                 std::vector<int>& detected, MessageCode& c) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!Counts(values, bytes, detected, i)) continue;
    ++c.eight_bit;
    c.utf8 += bytes[i].utf8;
  }
  if (c.utf8 == c.eight_bit) return;  // the rule needs no more
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!Counts(values, bytes, detected, i)) continue;
    c.euc += IsValidEucJp(values[i]);
    c.sjis += IsValidShiftJis(values[i]);
  }
  // The detection counts only break a tie of valid EUC-JP values.
  if (c.euc != c.sjis || c.euc == 0) return;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!Counts(values, bytes, detected, i)) continue;
    c.detected_euc += Detected(values, detected, i) == jconv::KC_EUC;
    c.detected_sjis += Detected(values, detected, i) == jconv::KC_SJIS;
  }
}

std::string Of(std::size_t part, std::size_t whole) { return std::to_string(part) + " of " + std::to_string(whole); }

MessageCode& Decide(MessageCode& code, CodeBasis basis, ValueCode value_code) {
  code.decided = basis != CodeBasis::Undecided;
  code.basis = basis;
  code.code = value_code;
  return code;
}

struct Hint {
  std::string_view charset;
  ValueCode code;
};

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

std::size_t AsciiPrefix(std::string_view text) {
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if (word & 0x8080808080808080u) break;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  return i;
}

bool HasEightBit(std::string_view text) { return AsciiPrefix(text) < text.size(); }

std::size_t Utf8Length(std::string_view text, std::size_t i) { return SequenceLength(text, i); }

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = AsciiPrefix(text); i < text.size();) {
    const std::size_t length = SequenceLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

bool IsValidEucJp(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const unsigned lead = Byte(text, i);
    std::size_t length = 1;
    if (lead == 0x8E) {  // half-width katakana
      length = 2;
      if (i + 1 >= text.size() || !InRange(Byte(text, i + 1), 0xA1, 0xDF)) return false;
    } else if (lead == 0x8F) {  // JIS X 0212
      length = 3;
      if (i + 2 >= text.size() || !InRange(Byte(text, i + 1), 0xA1, 0xFE) || !InRange(Byte(text, i + 2), 0xA1, 0xFE)) {
        return false;
      }
    } else if (InRange(lead, 0xA1, 0xFE)) {
      length = 2;
      if (i + 1 >= text.size() || !InRange(Byte(text, i + 1), 0xA1, 0xFE)) return false;
    } else if (lead >= 0x80) {
      return false;
    }
    i += length;
  }
  return true;
}

bool IsValidShiftJis(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const unsigned lead = Byte(text, i);
    if (lead < 0x80 || InRange(lead, 0xA1, 0xDF)) {
      ++i;
    } else if (InRange(lead, 0x81, 0x9F) || InRange(lead, 0xE0, 0xFC)) {
      if (i + 1 >= text.size()) return false;
      const unsigned trail = Byte(text, i + 1);
      if (!InRange(trail, 0x40, 0x7E) && !InRange(trail, 0x80, 0xFC)) return false;
      i += 2;
    } else {
      return false;
    }
  }
  return true;
}

// One walk: the leading run of plain 7-bit bytes skipped eight at a time,
// then byte by byte, each 8-bit byte taken as the start of a UTF-8 sequence
// until one is none; after that only ESCs are looked for.
ValueBytes ScanValue(std::string_view text) {
  ValueBytes bytes;
  for (std::size_t i = PlainPrefix(text); i < text.size();) {
    if (Byte(text, i) < 0x80) {
      bytes.escape = bytes.escape || text[i] == '\x1b';
      ++i;
      continue;
    }
    bytes.eight_bit = true;
    const std::size_t length = SequenceLength(text, i);
    if (length == 0) {
      bytes.utf8 = false;
      bytes.escape = bytes.escape || HasEscape(text.substr(i));
      return bytes;
    }
    i += length;
  }
  return bytes;
}

MessageCode DecideMessageCode(const std::vector<std::string_view>& values, const std::vector<ValueBytes>& bytes,
                              std::vector<int>& detected, std::string_view charset) {
  MessageCode c;
  c.charset = charset;
  CountValues(values, bytes, detected, c);
  if (c.eight_bit == 0) return Decide(c, CodeBasis::NoEightBit, ValueCode::Ascii);
  if (c.utf8 == c.eight_bit) return Decide(c, CodeBasis::AllUtf8, ValueCode::Utf8);
  if (c.euc != c.sjis) return Decide(c, CodeBasis::Validity, c.euc > c.sjis ? ValueCode::Euc : ValueCode::ShiftJis);
  if (c.euc == 0) return Decide(c, CodeBasis::Undecided, ValueCode::ShiftJis);
  if (c.detected_euc != c.detected_sjis) {
    return Decide(c, CodeBasis::Detection, c.detected_euc > c.detected_sjis ? ValueCode::Euc : ValueCode::ShiftJis);
  }
  for (const Hint& hint : kHints) {
    if (hint.charset == charset) return Decide(c, CodeBasis::Charset, hint.code);
  }
  return Decide(c, CodeBasis::Undecided, ValueCode::ShiftJis);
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
