#include "separator_search.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace jconv {
namespace {

// What a byte means to the walk; most bytes mean nothing.
enum ByteClass : std::uint8_t { kPlain = 0, kLead = 1, kAmpersand = 2, kEquals = 3, kLineBreak = 4 };

constexpr std::array<std::uint8_t, 256> MakeClassTable() {
  std::array<std::uint8_t, 256> table{};
  for (int b = 0x81; b <= 0x9F; ++b) table[b] = kLead;
  for (int b = 0xE0; b <= 0xFC; ++b) table[b] = kLead;
  table['&'] = kAmpersand;
  table['='] = kEquals;
  table['\r'] = kLineBreak;
  table['\n'] = kLineBreak;
  return table;
}

constexpr std::array<std::uint8_t, 256> kClass = MakeClassTable();

std::uint8_t ClassAt(std::string_view text, std::size_t at) {
  return kClass[static_cast<unsigned char>(text[at])];
}

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// Whether one of the eight bytes of word equals byte.
constexpr std::uint64_t HasByte(std::uint64_t word, unsigned char byte) {
  const std::uint64_t x = word ^ (kOnes * byte);
  return (x - kOnes) & ~x & kHighBits;
}

// Whether one of the eight bytes may be other than plain: a separator, or a
// byte of 0x80 and above (every lead byte among them).
constexpr bool MayHoldNonPlain(std::uint64_t word) {
  return (word & kHighBits) | HasByte(word, '&') | HasByte(word, '=') | HasByte(word, '\r') |
         HasByte(word, '\n');
}

// The first position from `at` on that holds no plain byte, or text.size().
// Percent-encoded text is plain for long stretches, so it goes eight bytes a step.
std::size_t SkipPlain(std::string_view text, std::size_t at) {
  for (std::uint64_t word; at + 8 <= text.size(); at += 8) {
    std::memcpy(&word, text.data() + at, 8);
    if (MayHoldNonPlain(word)) break;
  }
  while (at < text.size() && ClassAt(text, at) == kPlain) ++at;
  return at;
}

// Steps over a lead byte and its partner, or over a lead byte that ends the text.
std::size_t AfterLead(std::string_view text, std::size_t at) {
  return at + 1 < text.size() ? at + 2 : at + 1;
}

}  // namespace

bool IsLeadByte(unsigned char byte) noexcept { return kClass[byte] == kLead; }

std::size_t FormDataStart(std::string_view text) noexcept {
  std::size_t line_start = 0;
  for (std::size_t at = SkipPlain(text, 0); at < text.size(); at = SkipPlain(text, at)) {
    switch (ClassAt(text, at)) {
      case kEquals:
        return line_start;
      case kLineBreak:
        line_start = at + 1;
        ++at;
        break;
      case kLead:
        at = AfterLead(text, at);
        break;
      default:
        ++at;
        break;
    }
  }
  return 0;  // no "=": nothing is dropped
}

FieldBounds ScanField(std::string_view text, std::size_t begin) noexcept {
  FieldBounds field;
  field.end = text.size();
  for (std::size_t at = SkipPlain(text, begin); at < text.size(); at = SkipPlain(text, at)) {
    switch (ClassAt(text, at)) {
      case kAmpersand:
        field.end = at;
        field.ampersand = true;
        return field;
      case kEquals:
        if (field.equals == FieldBounds::npos) field.equals = at;
        ++at;
        break;
      case kLineBreak:
        (field.equals == FieldBounds::npos ? field.name_break : field.value_break) = true;
        ++at;
        break;
      default:
        at = AfterLead(text, at);
        break;
    }
  }
  return field;
}

}  // namespace jconv
