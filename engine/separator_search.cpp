#include "separator_search.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace jconv {
namespace {

constexpr std::array<bool, 256> MakeLeadTable() {
  std::array<bool, 256> table{};
  for (int b = 0x81; b <= 0x9F; ++b) table[b] = true;
  for (int b = 0xE0; b <= 0xFC; ++b) table[b] = true;
  return table;
}

constexpr std::array<bool, 256> kLead = MakeLeadTable();

bool IsLeadAt(const char* bytes, std::size_t at) { return kLead[static_cast<unsigned char>(bytes[at])]; }

bool IsSeparator(char c) { return c == '&' || c == '=' || c == '\r' || c == '\n'; }

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

constexpr std::size_t kBlock = 16;
using Block = unsigned char __attribute__((vector_size(kBlock)));

// The offset of the first separator byte among sixteen, or kBlock.
std::size_t FirstSeparatorIn(const char* bytes) {
  Block block;
  std::memcpy(&block, bytes, kBlock);
  const auto hits = (block == '&') | (block == '=') | (block == '\r') | (block == '\n');
  std::uint64_t halves[2];
  std::memcpy(halves, &hits, sizeof halves);
  if constexpr (std::endian::native == std::endian::little) {
    if (halves[0]) return static_cast<std::size_t>(std::countr_zero(halves[0])) / 8;
    if (halves[1]) return 8 + static_cast<std::size_t>(std::countr_zero(halves[1])) / 8;
    return kBlock;
  }
  for (std::size_t i = 0; i < kBlock; ++i) {
    if (IsSeparator(bytes[i])) return i;
  }
  return kBlock;
}

// The first separator byte from `at` on, byte by byte; text.size() if none.
std::size_t NextSeparatorByte(std::string_view text, std::size_t at) {
  for (; at + kBlock <= text.size(); at += kBlock) {
    const std::size_t offset = FirstSeparatorIn(text.data() + at);
    if (offset < kBlock) return at + offset;
  }
  while (at < text.size() && !IsSeparator(text[at])) ++at;
  return at;
}

// Whether the walk from `from` (a character boundary) begins a character at
// `at`. A byte that is no lead byte always ends a character, so only the
// lead bytes right before `at` matter: an odd run of them makes `at` the
// second byte of a pair.
bool BeginsCharacter(const char* bytes, std::size_t from, std::size_t at) {
  std::size_t leads = 0;
  while (at > from && IsLeadAt(bytes, at - 1)) {
    --at;
    ++leads;
  }
  return leads % 2 == 0;
}

// The next separator that the character-wise walk from `at` meets, or
// text.size(). The same result as stepping character by character, without
// a step per character: separator bytes are found byte-wise, and a found one
// is checked against the lead bytes in front of it. Each byte is looked back
// at no more than once, so this stays linear.
std::size_t NextSeparator(std::string_view text, std::size_t at) {
  for (;;) {
    const std::size_t found = NextSeparatorByte(text, at);
    if (found == text.size() || BeginsCharacter(text.data(), at, found)) return found;
    at = found + 1;  // it was the second byte of a pair, which ends there
  }
}

}  // namespace

bool IsLeadByte(unsigned char byte) noexcept { return kLead[byte]; }

std::size_t FormDataStart(std::string_view text) noexcept {
  std::size_t line_start = 0;
  for (std::size_t at = NextSeparator(text, 0); at < text.size(); at = NextSeparator(text, at + 1)) {
    if (text[at] == '=') return line_start;
    if (IsLineBreak(text[at])) line_start = at + 1;
  }
  return 0;  // no "=": nothing is dropped
}

FieldBounds ScanField(std::string_view text, std::size_t begin) noexcept {
  FieldBounds field;
  field.end = text.size();
  for (std::size_t at = NextSeparator(text, begin); at < text.size(); at = NextSeparator(text, at + 1)) {
    const char c = text[at];
    if (c == '&') {
      field.end = at;
      field.ampersand = true;
      break;
    }
    if (c == '=' && field.equals == FieldBounds::npos) {
      field.equals = at;
    } else if (IsLineBreak(c)) {
      (field.equals == FieldBounds::npos ? field.name_break : field.value_break) = true;
    }
  }
  return field;
}

}  // namespace jconv
