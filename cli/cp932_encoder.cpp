#include "cli/cp932_encoder.h"

#include <cstdint>
#include <unordered_map>

#include "cli/char_refs.h"
#include "cli/cp932_table.h"
#include "cli/one_code.h"

namespace kaimoji_cli {
namespace {

// The code point of the UTF-8 character at text[0] and its length; length
// 1 and no code point for a byte that starts none.
struct Utf8Char {
  char32_t code_point = 0;
  std::size_t length = 1;
  bool valid = false;
};

Utf8Char FirstChar(std::string_view text) {
  const std::size_t length = Utf8Length(text, 0);  // 0 for overlong forms, surrogates and bad bytes
  if (length == 0) return {};
  const auto lead = static_cast<unsigned char>(text[0]);
  if (length == 1) return {lead, 1, true};
  char32_t c = lead & (0x3F >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
  return {c, length, true};
}

// The code point of a table entry (its UTF-8 bytes, first byte lowest).
char32_t CodePointOf(std::uint32_t entry) {
  const std::size_t length = kaimoji_cli::Utf8Length(entry);
  const std::string bytes = {static_cast<char>(entry), static_cast<char>(entry >> 8), static_cast<char>(entry >> 16)};
  const Utf8Char c = FirstChar(std::string_view(bytes).substr(0, length));
  return c.valid && c.length == length ? c.code_point : 0;
}

// Code point to CP932 bytes (one or two, the second 0 for one), made once.
class ReverseTable {
 public:
  ReverseTable() {
    for (unsigned byte = 0; byte < 256; ++byte) {
      const std::uint32_t entry = kCp932Bytes[byte];
      if (Utf8Length(entry) != 0 && entry != kReplacementEntry) Add(CodePointOf(entry), byte);
    }
    // Lead bytes in the order that decides between the copies of a character.
    for (const bool nec_ibm_copy : {false, true}) {
      for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if ((lead == 0xED || lead == 0xEE) != nec_ibm_copy) continue;
        const std::uint32_t row = kCp932Bytes[lead];
        if (Utf8Length(row) != 0) continue;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
          const std::uint32_t pair = kCp932Pairs[row + trail];
          if (Utf8Length(pair) != 0) Add(CodePointOf(pair), (lead << 8) | trail);  // count 0: none
        }
      }
    }
  }

  // The bytes, or 0 when CP932 lacks the character.
  unsigned Find(char32_t c) const {
    const auto it = bytes_.find(c);
    return it == bytes_.end() ? 0u : it->second;
  }

 private:
  // U+FFFD, which the table gives for bytes that are no character.
  static constexpr std::uint32_t kReplacementEntry = 0x03BDBFEF;

  void Add(char32_t c, unsigned bytes) {
    if (c != 0) bytes_.try_emplace(c, bytes);
  }

  std::unordered_map<char32_t, unsigned> bytes_;
};

const ReverseTable& Reverse() {
  static const ReverseTable table;
  return table;
}

bool AppendBytes(char32_t c, std::string& out) {
  if (c == 0) {
    out.push_back('\0');
    return true;
  }
  const unsigned bytes = Reverse().Find(c);
  if (bytes == 0) return false;
  if (bytes > 0xFF) out.push_back(static_cast<char>(bytes >> 8));
  out.push_back(static_cast<char>(bytes));
  return true;
}

}  // namespace

std::string Cp932Encoder::FromUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      out.push_back(text[i++]);
      continue;
    }
    const Utf8Char c = FirstChar(text.substr(i));
    if (!c.valid) {
      out.push_back('?');
      ++lacking_;
    } else if (!AppendBytes(c.code_point, out)) {
      out += "&#" + std::to_string(static_cast<std::uint32_t>(c.code_point)) + ";";
      ++lacking_;
    }
    i += c.length;
  }
  return out;
}

bool Cp932Encoder::Append(char32_t code_point, std::string& out) { return AppendBytes(code_point, out); }

}  // namespace kaimoji_cli
