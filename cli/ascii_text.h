// Small ASCII helpers of the mail reader: mail syntax is case-insensitive
// ASCII whatever the bytes around it are.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace kaimoji_cli {

inline char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Most names are written in the case they are asked in: bytes that are the
// same need no folding, and eight of them are compared at once.
inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto same = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      if (a[i] != b[i] && LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
  };
  std::size_t i = 0;
  for (; i + 8 <= a.size(); i += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x != y && !same(i, i + 8)) return false;
  }
  return same(i, a.size());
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

// Whether two texts hold the same bytes. Most are short names, under 16
// bytes, which two overlapping words compare where a call to memcmp would
// cost more than the comparison.
inline bool SameBytes(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  if (n > 16) return a == b;
  const auto word = [](std::string_view text, std::size_t at) {
    std::uint64_t w;
    std::memcpy(&w, text.data() + at, 8);
    return w;
  };
  const auto half = [](std::string_view text, std::size_t at) {
    std::uint32_t w;
    std::memcpy(&w, text.data() + at, 4);
    return w;
  };
  if (n >= 8) return word(a, 0) == word(b, 0) && word(a, n - 8) == word(b, n - 8);
  if (n >= 4) return half(a, 0) == half(b, 0) && half(a, n - 4) == half(b, n - 4);
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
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
