#include "cli/encoded_words.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "cli/ascii_text.h"
#include "cli/one_code.h"
#include "cli/transfer_decoding.h"
#include "cli/value_text.h"

namespace kaimoji_cli {
namespace {

struct Word {
  std::string_view charset, encoding, text;
  std::size_t length = 0;  // 0: no encoded word starts here
};

// An encoded word is at most 75 characters; the searches look no further
// than this, so that a header full of "=?" takes linear time.
constexpr std::size_t kLongestWord = 1024;

Word WordAt(std::string_view value, std::size_t at) {
  if (!value.substr(at).starts_with("=?")) return {};
  const std::size_t q1 = FindByte(value.substr(0, std::min(value.size(), at + kLongestWord)), '?', at + 2);
  if (q1 == std::string_view::npos || q1 + 2 >= value.size() || value[q1 + 2] != '?') return {};
  const std::size_t end = value.substr(0, std::min(value.size(), q1 + kLongestWord)).find("?=", q1 + 3);
  if (end == std::string_view::npos) return {};
  Word word{value.substr(at + 2, q1 - at - 2), value.substr(q1 + 1, 1), value.substr(q1 + 3, end - q1 - 3), 0};
  if (HasBlank(word.text)) return {};
  word.length = end + 2 - at;
  return word;
}

// Underscores are replaced before the decoding, so that an underscore written as "=5F" survives.
std::string QDecoded(std::string_view text) {
  std::string underscores_as_spaces(text);
  for (char& c : underscores_as_spaces) {
    if (c == '_') c = ' ';
  }
  return DecodeQuotedPrintable(underscores_as_spaces).bytes;
}

// Whether the text has no 8-bit byte: eight bytes tested a step (four and
// four in a short text), the last step overlapping the one before.
bool IsSevenBit(std::string_view text) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  const std::size_t n = text.size();
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8) {
      if ((Word8At(text, i) & kHighBits) != 0) return false;
    }
    return (Word8At(text, n - 8) & kHighBits) == 0;
  }
  if (n >= 4) return ((Word4At(text, 0) | Word4At(text, n - 4)) & 0x80808080u) == 0;
  unsigned bits = 0;
  for (const char c : text) bits |= static_cast<unsigned char>(c);
  return bits < 0x80;
}

// Whether the value is taken as it is: no "=?" that may start an encoded
// word, no 8-bit byte. Most values (a Date, an address) are plain ASCII
// without "=": eight bytes tested a step say so; any other goes to the
// searches.
bool NothingToDecode(std::string_view value) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  const auto plain = [](std::uint64_t word) { return (word & kHighBits) == 0 && WordHasByte(word, '=') == 0; };
  if (value.size() >= 8) {
    bool all_plain = true;
    for (std::size_t i = 0; all_plain && i + 8 < value.size(); i += 8) all_plain = plain(Word8At(value, i));
    if (all_plain && plain(Word8At(value, value.size() - 8))) return true;
  }
  return value.find("=?") == std::string_view::npos && !HasEightBit(value);
}

}  // namespace

void AppendUtf8FromCharset(std::string& out, std::string_view bytes, std::string_view charset, ValueRoom& room) {
  const auto is = [charset](std::string_view name) { return EqualsIgnoringCase(charset, name); };
  // One scan tells UTF-8's validity for a fraction of IsValidUtf8's steps.
  const auto utf8_or_cp932 = [bytes] { return ScanValue(bytes).utf8 ? ValueCode::Utf8 : ValueCode::ShiftJis; };
  ValueCode code = ValueCode::ShiftJis;
  if (is("utf-8") || is("us-ascii") || charset.empty()) {
    code = utf8_or_cp932();
  } else if (is("iso-2022-jp")) {
    code = ValueCode::Jis;
  } else if (is("euc-jp")) {
    code = ValueCode::Euc;
  } else if (!is("shift_jis") && !is("cp932") && !is("windows-31j")) {
    // A charset of no Japanese form: its bytes as UTF-8 when they are, else as CP932.
    code = utf8_or_cp932();
  }
  if (code == ValueCode::Utf8) {
    out += bytes;  // valid, as checked above
    return;
  }
  AppendUtf8Value(out, bytes, code, false, room);
}

std::string Utf8FromCharset(std::string_view bytes, std::string_view charset) {
  std::string out;
  ValueRoom room;
  AppendUtf8FromCharset(out, bytes, charset, room);
  return out;
}

std::string DecodeHeaderText(std::string_view value) {
  std::string out;
  HeaderTextRoom room;
  DecodeHeaderText(value, out, room);
  return out;
}

void DecodeHeaderText(std::string_view value, std::string& out, HeaderTextRoom& room) {
  out.clear();
  if (NothingToDecode(value)) {
    out.assign(value);
    return;
  }
  std::size_t pending_blanks = 0;  // blanks after an encoded word, dropped if another follows
  bool after_word = false;
  std::size_t plain_start = 0;
  char word_bytes[kLongestWord];
  // Plain text is most often 7-bit (a number after the words), valid UTF-8
  // as it is: appended without a scan.
  auto flush_plain = [&](std::size_t end) {
    if (end <= plain_start) return;
    const std::string_view plain = value.substr(plain_start, end - plain_start);
    if (IsSevenBit(plain)) {
      out += plain;
    } else {
      AppendUtf8FromCharset(out, plain, "", room.value);
    }
  };
  for (std::size_t at = 0; at < value.size();) {
    const Word word = WordAt(value, at);
    if (word.length == 0 && !after_word) {
      // Plain text up to the next possible encoded word.
      at = std::min(value.size(), value.find("=?", at + 1));
      continue;
    }
    if (word.length == 0) {
      if (IsBlank(value[at])) {
        ++pending_blanks;
      } else {
        plain_start = at - pending_blanks;
        after_word = false;
        pending_blanks = 0;
      }
      ++at;
      continue;
    }
    if (!after_word) flush_plain(at);
    std::string_view bytes;
    if (LowerAscii(word.encoding[0]) == 'b') {
      // A word's text is shorter than kLongestWord: its bytes fit the room on the stack.
      bool malformed = false;
      const char* const end = DecodeBase64To(word.text, word_bytes, malformed);
      bytes = std::string_view(word_bytes, static_cast<std::size_t>(end - word_bytes));
    } else {
      room.word = QDecoded(word.text);
      bytes = room.word;
    }
    std::string_view charset = word.charset;
    if (const std::size_t star = FindByte(charset, '*', 0); star != std::string_view::npos) charset = charset.substr(0, star);
    AppendUtf8FromCharset(out, bytes, charset, room.value);
    after_word = true;
    pending_blanks = 0;
    at += word.length;
    plain_start = at;
  }
  if (!after_word) flush_plain(value.size());
}

}  // namespace kaimoji_cli
