// Small ASCII helpers of the mail reader: mail syntax is case-insensitive
// ASCII whatever the bytes around it are.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kaimoji_cli {

constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Eight or four bytes of text from at, as one word.
inline std::uint64_t Word8At(std::string_view text, std::size_t at) {
  std::uint64_t word;
  std::memcpy(&word, text.data() + at, 8);
  return word;
}

inline std::uint32_t Word4At(std::string_view text, std::size_t at) {
  std::uint32_t word;
  std::memcpy(&word, text.data() + at, 4);
  return word;
}

// Most names are written in the case they are asked in: bytes that are the
// same need no folding, and eight of them (four in a short text) are
// compared at once, the last word overlapping the one before; only a word
// that differs is folded byte by byte.
inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  const auto same = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      if (a[i] != b[i] && LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
  };
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8) {
      if (Word8At(a, i) != Word8At(b, i) && !same(i, i + 8)) return false;
    }
    return Word8At(a, n - 8) == Word8At(b, n - 8) || same(n - 8, n);
  }
  if (n >= 4) {
    return (Word4At(a, 0) == Word4At(b, 0) || same(0, 4)) && (Word4At(a, n - 4) == Word4At(b, n - 4) || same(n - 4, n));
  }
  return same(0, n);
}

// The eight (or four) bytes of word with each of "A" to "Z" lowered: a
// byte's high bit is set where its low seven bits reach "A" and cleared
// where they pass "Z"; an 8-bit byte is left as it is.
template <typename Word>
constexpr Word LowerWord(Word word) {
  constexpr Word kOnes = static_cast<Word>(0x0101010101010101u);
  const Word low = word & (kOnes * 0x7F);
  const Word from_a = low + kOnes * (0x80 - 'A');
  const Word past_z = low + kOnes * (0x80 - 'Z' - 1);
  const Word upper = from_a & ~past_z & ~word & (kOnes * 0x80);
  return word | (upper >> 2);
}

// Copies text to `to` (text's own bytes or bytes apart from them) with
// "A" to "Z" lowered, eight bytes a step (four and four in a short text),
// the last step overlapping the one before. The last word is read before
// any is written: a read of bytes written just before by two overlapping
// words would wait for them.
inline void CopyLowered(std::string_view text, char* to) {
  const std::size_t n = text.size();
  const auto put = [to]<typename Word>(std::size_t i, Word word) { std::memcpy(to + i, &word, sizeof word); };
  if (n >= 8) {
    const std::uint64_t last = LowerWord(Word8At(text, n - 8));
    for (std::size_t i = 0; i + 8 < n; i += 8) put(i, LowerWord(Word8At(text, i)));
    put(n - 8, last);
  } else if (n >= 4) {
    const std::uint32_t first = LowerWord(Word4At(text, 0)), last = LowerWord(Word4At(text, n - 4));
    put(0, first);
    put(n - 4, last);
  } else {
    for (std::size_t i = 0; i < n; ++i) to[i] = LowerAscii(text[i]);
  }
}

inline void LowerInPlace(std::string& text) { CopyLowered(text, text.data()); }

inline std::string LowerCopy(std::string_view text) {
  std::string lower(text);
  LowerInPlace(lower);
  return lower;
}

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Blanks, CRs and LFs are all at or below the space: most ends of a text
// are told by one comparison.
constexpr bool IsBlankOrBreak(char c) {
  return static_cast<unsigned char>(c) <= ' ' && (IsBlank(c) || c == '\r' || c == '\n');
}

inline std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlankOrBreak(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankOrBreak(text.back())) text.remove_suffix(1);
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
  if (n >= 8) return Word8At(a, 0) == Word8At(b, 0) && Word8At(a, n - 8) == Word8At(b, n - 8);
  if (n >= 4) return Word4At(a, 0) == Word4At(b, 0) && Word4At(a, n - 4) == Word4At(b, n - 4);
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// Copies text to `to` and returns its end. Most texts of a row are short
// cells, which two overlapping words copy where a call to memcpy would cost
// more than the copy.
inline char* CopyBytes(std::string_view text, char* to) {
  const std::size_t n = text.size();
  if (n > 16) {
    std::memcpy(to, text.data(), n);
  } else if (n >= 8) {
    std::memcpy(to, text.data(), 8);
    std::memcpy(to + n - 8, text.data() + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, text.data(), 4);
    std::memcpy(to + n - 4, text.data() + n - 4, 4);
  } else {
    for (std::size_t i = 0; i < n; ++i) to[i] = text[i];
  }
  return to + n;
}

// Assigns text (not a part of out) to out: copied by CopyBytes into the
// room the string has from the text before (a reused string mostly holds
// one of about the same size), where assign would call memcpy.
inline void AssignBytes(std::string& out, std::string_view text) {
  out.resize(text.size());
  CopyBytes(text, out.data());
}

// The same with "A" to "Z" lowered as they are copied.
inline void AssignLowered(std::string& out, std::string_view text) {
  out.resize(text.size());
  CopyLowered(text, out.data());
}

// Whether the text has a blank: eight bytes tested a step, the last step
// overlapping the one before.
inline bool HasBlank(std::string_view text) {
  const std::size_t n = text.size();
  const auto blank = [](std::uint64_t word) { return (WordHasByte(word, ' ') | WordHasByte(word, '\t')) != 0; };
  if (n < 8) {
    for (const char c : text) {
      if (IsBlank(c)) return true;
    }
    return false;
  }
  for (std::size_t i = 0; i + 8 < n; i += 8) {
    if (blank(Word8At(text, i))) return true;
  }
  return blank(Word8At(text, n - 8));
}

// One line of text: the bytes up to the next LF (a CR before it belongs to
// the line break), and where the next line starts.
struct Line {
  std::string_view text;
  std::size_t next = 0;
};

// Where the first `byte` at or after start is, or npos. Most searches of
// the mail reader are short (a header line, a parameter, a charset's name):
// the first 64 bytes are tested 16 a step with SSE2, or byte by byte when
// fewer than 16 are left, before a search is called for the rest.
inline std::size_t FindByte(std::string_view text, char byte, std::size_t start) {
  std::size_t i = start;
#if defined(__SSE2__)
  for (; i + 16 <= text.size() && i < start + 64; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    const unsigned found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(byte))));
    if (found != 0) return i + static_cast<std::size_t>(std::countr_zero(found));
  }
  if (i + 16 > text.size()) {
    for (; i < text.size(); ++i) {
      if (text[i] == byte) return i;
    }
    return std::string_view::npos;
  }
#endif
  return text.find(byte, i);
}

inline Line LineAt(std::string_view text, std::size_t start) {
  const std::size_t lf = FindByte(text, '\n', start);
  const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
  std::string_view line = text.substr(start, end - start);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return {line, lf == std::string_view::npos ? text.size() : lf + 1};
}

}  // namespace kaimoji_cli
