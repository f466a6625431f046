#include "one_code.h"

#include <algorithm>

#include "jconv.h"

namespace kaimoji_cli {
namespace {

unsigned Byte(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

bool InRange(unsigned byte, unsigned low, unsigned high) { return byte >= low && byte <= high; }

// The values that keep JIS whatever the message's code is.
bool KeepsJis(int detected) { return detected == jconv::KC_JIS_NEW || detected == jconv::KC_JIS_OLD; }

struct Counts {
  std::size_t eight_bit = 0, utf8 = 0, euc = 0, sjis = 0, detected_euc = 0, detected_sjis = 0;
};

Counts CountValues(const std::vector<std::string_view>& values, const std::vector<int>& detected) {
  Counts counts;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!HasEightBit(values[i]) || KeepsJis(detected[i])) continue;
    ++counts.eight_bit;
    counts.utf8 += IsValidUtf8(values[i]);
    counts.euc += IsValidEucJp(values[i]);
    counts.sjis += IsValidShiftJis(values[i]);
    counts.detected_euc += detected[i] == jconv::KC_EUC;
    counts.detected_sjis += detected[i] == jconv::KC_SJIS;
  }
  return counts;
}

std::string Of(std::size_t part, std::size_t whole) { return std::to_string(part) + " of " + std::to_string(whole); }

MessageCode Decided(ValueCode code, std::string reason) { return {true, code, std::move(reason)}; }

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

bool HasEightBit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const unsigned lead = Byte(text, i);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned low = 0x80, high = 0xBF;  // the range of the second byte
  if (InRange(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (InRange(lead, 0xE0, 0xEF)) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (InRange(lead, 0xF0, 0xF4)) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > text.size() || !InRange(Byte(text, i + 1), low, high)) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (!InRange(Byte(text, i + k), 0x80, 0xBF)) return 0;
  }
  return length;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8Length(text, i);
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

MessageCode DecideMessageCode(const std::vector<std::string_view>& values, const std::vector<int>& detected,
                              std::string_view charset) {
  const Counts c = CountValues(values, detected);
  if (c.eight_bit == 0) return Decided(ValueCode::Ascii, "no 8-bit value");
  const std::string all = std::to_string(c.eight_bit) + " 8-bit values";
  if (c.utf8 == c.eight_bit) return Decided(ValueCode::Utf8, "all " + all + " are valid UTF-8");
  const std::string valid = Of(c.euc, c.eight_bit) + " valid as EUC-JP, " + Of(c.sjis, c.eight_bit) + " as Shift-JIS";
  if (c.euc != c.sjis) return Decided(c.euc > c.sjis ? ValueCode::Euc : ValueCode::ShiftJis, valid);
  const std::string detection = "; detected EUC-JP " + std::to_string(c.detected_euc) + ", Shift-JIS " +
                                std::to_string(c.detected_sjis);
  if (c.euc == 0) return {false, ValueCode::ShiftJis, valid + ": kept per value"};
  if (c.detected_euc != c.detected_sjis) {
    return Decided(c.detected_euc > c.detected_sjis ? ValueCode::Euc : ValueCode::ShiftJis, valid + detection);
  }
  static constexpr struct {
    std::string_view charset;
    ValueCode code;
  } kHints[] = {{"euc-jp", ValueCode::Euc}, {"x-euc-jp", ValueCode::Euc}, {"shift_jis", ValueCode::ShiftJis},
                {"shift-jis", ValueCode::ShiftJis}, {"x-sjis", ValueCode::ShiftJis}, {"cp932", ValueCode::ShiftJis},
                {"windows-31j", ValueCode::ShiftJis}};
  for (const auto& hint : kHints) {
    if (hint.charset == charset) return Decided(hint.code, valid + detection + "; charset=" + std::string(charset));
  }
  return {false, ValueCode::ShiftJis, valid + detection + ": kept per value"};
}

ValueCode CodeOfValue(std::string_view value, int detected, const MessageCode& message) {
  if (KeepsJis(detected)) return ValueCode::Jis;
  if (!HasEightBit(value)) return ValueCode::Ascii;
  if (message.decided && message.code != ValueCode::Ascii) return message.code;
  return detected == jconv::KC_EUC ? ValueCode::Euc : ValueCode::ShiftJis;
}

}  // namespace kaimoji_cli
