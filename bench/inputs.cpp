/*
 * Builds repeatable benchmark texts of about a requested size. Several makers draw JIS character
 * pairs from a fixed-seed generator, pass them through an EUC-JP, Shift-JIS or JIS encoder and,
 * for form messages, through URL escaping; the others repeat fixed strings or a run of hiragana.
 * InputByName finds the maker in a table. Makers append whole units, so a result can run a little
 * past the size asked for.
 */
#include "bench/inputs.h"

#include <cstdint>
#include <functional>

#include "engine/jconv.h"

namespace kaimoji_bench {
namespace {

// A JIS X 0208 position: hiragana now and then, kanji of the first level otherwise.
struct JisPair {
  unsigned char row;
  unsigned char cell;
};

class JapaneseText {
 public:
  JisPair Next() {
    // A linear congruential step modulo 2^64. The low bits of such a generator repeat with short
    // periods, so the result is taken from the top 31 bits.
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    const auto r = static_cast<unsigned>(state_ >> 33);
    if (r % 3 == 0) return {0x24, static_cast<unsigned char>(0x21 + r / 3 % 0x53)};
    // Rows stay within 0x30..0x47 and cells within 0x21..0x7E. For r = 100 the row is 0x30 + 33 %
    // 24 = 0x39 and the cell is 0x21 + 1 = 0x22.
    return {static_cast<unsigned char>(0x30 + r / 3 % 0x18), static_cast<unsigned char>(0x21 + r / 97 % 0x5E)};
  }

 private:
  std::uint64_t state_ = 42;
};

// EUC-JP is the JIS pair with the high bit set in both bytes: 0x30 0x21 becomes 0xB0 0xA1.
void AppendEuc(std::string& out, JisPair p) {
  out += static_cast<char>(p.row | 0x80);
  out += static_cast<char>(p.cell | 0x80);
}

void AppendSjis(std::string& out, JisPair p) {
  unsigned short first = p.row;
  unsigned short second = p.cell;
  jconv::jis2sjis(first, second);
  out += static_cast<char>(first);
  out += static_cast<char>(second);
}

void AppendJis(std::string& out, JisPair p) {
  out += static_cast<char>(p.row);
  out += static_cast<char>(p.cell);
}

// application/x-www-form-urlencoded as browsers write it.
void AppendUrlEncoded(std::string& out, std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  for (const char ch : bytes) {
    // Without the unsigned cast, a byte such as 0xB0 could be negative and c >> 4 would index
    // before kHex. As 0xB0 it gives indexes 11 and 0, hence "%B0".
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                       c == '*' || c == '-' || c == '.' || c == '_';
    if (plain) {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
}

// Fifteen characters per value: 90 escaped bytes against "body=" and "&".
constexpr int kCharactersPerValue = 15;

using ValueMaker = std::function<std::string(JapaneseText&)>;

std::string FormMessage(std::size_t size, const ValueMaker& make_value) {
  // A new generator per message restarts the sequence, so the EUC, Shift-JIS and JIS messages
  // carry the same characters in the same order, as far as each one runs.
  JapaneseText text;
  std::string out;
  out.reserve(size + 256);
  while (out.size() < size) {
    // The separator goes in front of each field but the first, so the message never ends in an
    // empty field.
    if (!out.empty()) out += '&';
    out += "body=";
    AppendUrlEncoded(out, make_value(text));
  }
  return out;
}

std::string Characters(JapaneseText& text, void (*append)(std::string&, JisPair)) {
  std::string value;
  for (int i = 0; i < kCharactersPerValue; ++i) append(value, text.Next());
  return value;
}

// ESC $ B switches to two-byte kanji and ESC ( B back to ASCII, so each result is self-contained
// and takes 6 + 2 * count bytes.
std::string JisCharacters(JapaneseText& text, int count) {
  std::string value = "\x1B$B";
  for (int i = 0; i < count; ++i) AppendJis(value, text.Next());
  return value + "\x1B(B";
}

}  // namespace

std::string EucFormMessage(std::size_t size) {
  return FormMessage(size, [](JapaneseText& t) { return Characters(t, AppendEuc); });
}

std::string SjisFormMessage(std::size_t size) {
  return FormMessage(size, [](JapaneseText& t) { return Characters(t, AppendSjis); });
}

std::string JisFormMessage(std::size_t size) {
  return FormMessage(size, [](JapaneseText& t) { return JisCharacters(t, kCharactersPerValue); });
}

std::string PlainEucText(std::size_t size) {
  JapaneseText text;
  std::string out;
  out.reserve(size + 64);
  while (out.size() < size) {
    for (int i = 0; i < 30; ++i) AppendEuc(out, text.Next());
    out += "\r\n";
  }
  return out;
}

// The second byte runs from 0xA1 to 0xDF and then wraps; going on to cell 0x60 would give 0xE0,
// outside the range that both codes share.
std::string UndecidedText(std::size_t size) {
  std::string out;
  out.reserve(size + 64);
  // Hiragana whose EUC-JP bytes all lie in 0xA1..0xDF, read alike as Shift-JIS katakana.
  for (unsigned cell = 0x21; out.size() < size; cell = cell == 0x5F ? 0x21 : cell + 1) {
    AppendEuc(out, {0x24, static_cast<unsigned char>(cell)});
    if (cell % 16 == 0) out += ' ';
  }
  return out;
}

std::string PlainJisText(std::size_t size) {
  JapaneseText text;
  std::string out;
  out.reserve(size + 64);
  while (out.size() < size) out += JisCharacters(text, 2) + "ab";
  return out;
}

// The loop leaves at least size - 3 bytes and the closing "a=1" adds three, so the result is never
// short. Size 10 gives two "a=1&" and "a=1", 11 bytes.
std::string TinyFields(std::size_t size) {
  std::string out;
  out.reserve(size + 4);
  while (out.size() + 4 <= size) out += "a=1&";
  return out + "a=1";
}

std::string MailLinesFirst(std::size_t size) {
  static const std::string_view kLines[] = {
      "Received: from mail.example.ne.jp (mail.example.ne.jp [192.0.2.1]) by mx.example.jp\r\n",
      "Subject: form posted data from the inquiry page of www.example.ne.jp\r\n",
      "Content-Type: application/x-www-form-urlencoded\r\n",
  };
  std::string out;
  out.reserve(size + 128);
  for (std::size_t i = 0; out.size() < size; ++i) out += kLines[i % 3];
  return out + "name=%B0%A1";
}

// Each step encodes one character between its two escape sequences and then a plain "x". No "&"
// can appear unescaped, so everything stays in one field.
std::string OneJisValue(std::size_t size) {
  JapaneseText text;
  std::string out = "jis=";
  out.reserve(size + 64);
  while (out.size() < size) AppendUrlEncoded(out, JisCharacters(text, 1) + "x");
  return out;
}

namespace {

struct NamedInput {
  const char* name;
  std::string (*make)(std::size_t);
};

// InputNames repeats these names by hand, so a new entry has to be added there too.
const NamedInput kInputs[] = {
    {"euc-form", EucFormMessage},   {"sjis-form", SjisFormMessage},   {"jis-form", JisFormMessage},
    {"euc-plain", PlainEucText},    {"undecided", UndecidedText},     {"jis-plain", PlainJisText},      {"tiny-fields", TinyFields},
    {"mail-lines", MailLinesFirst}, {"one-jis-value", OneJisValue},
};

}  // namespace

std::string InputByName(std::string_view name, std::size_t size) {
  for (const NamedInput& input : kInputs) {
    if (name == input.name) return input.make(size);
  }
  return {};
}

const char* InputNames() {
  return "euc-form sjis-form jis-form euc-plain undecided jis-plain tiny-fields mail-lines one-jis-value";
}

}  // namespace kaimoji_bench
