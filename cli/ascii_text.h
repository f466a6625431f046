// Small ASCII helpers of the mail reader: mail syntax is case-insensitive
// ASCII whatever the bytes around it are.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kaimoji_cli {

inline char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

inline void LowerInPlace(std::string& text) {
  for (char& c : text) c = LowerAscii(c);
}

inline std::string LowerCopy(std::string_view text) {
  std::string lower(text);
  LowerInPlace(lower);
  return lower;
}

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

inline std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (IsBlank(text.front()) || text.front() == '\r' || text.front() == '\n')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r' || text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

// The value 0..15 of a hexadecimal digit, or -1.
constexpr int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Not zero exactly when one of the eight bytes of word is byte: eight bytes
// tested at once, where a loop would test them one by one.
constexpr std::uint64_t WordHasByte(std::uint64_t word, char byte) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(byte));
  return (x - kOnes) & ~x & (kOnes << 7);
}

// One line of text: the bytes up to the next LF (a CR before it belongs to
// the line break), and where the next line starts.
struct Line {
  std::string_view text;
  std::size_t next = 0;
};

inline Line LineAt(std::string_view text, std::size_t start) {
  const std::size_t lf = text.find('\n', start);
  const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
  std::string_view line = text.substr(start, end - start);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return {line, lf == std::string_view::npos ? text.size() : lf + 1};
}

}  // namespace kaimoji_cli
