#include "engine/separator_search.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace jconv {
namespace {

bool IsLeadAt(const char* bytes, std::size_t at) { return IsLeadByte(static_cast<unsigned char>(bytes[at])); }

bool IsSeparator(char c) { return c == '&' || c == '=' || c == '\r' || c == '\n' || c == '\0'; }

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// The separator bytes among the 64 at bytes, as bits.
std::uint64_t SeparatorBits(const char* bytes) {
#if defined(__SSE2__)
  std::uint64_t bits = 0;
  for (int part = 0; part < 4; ++part) {
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
    const __m128i hits = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8('&')), _mm_cmpeq_epi8(b, _mm_set1_epi8('='))),
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(b, _mm_set1_epi8('\n'))),
                     _mm_cmpeq_epi8(b, _mm_setzero_si128())));
    bits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hits))) << (16 * part);
  }
  return bits;
#else
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < SeparatorCursor::kBlock; ++i) bits |= static_cast<std::uint64_t>(IsSeparator(bytes[i])) << i;
  return bits;
#endif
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

}  // namespace

// The last block's bytes beyond the text count as no separators.
void SeparatorCursor::Load(std::size_t block) noexcept {
  block_ = block;
  if (text_.size() - block >= kBlock) {
    bits_ = SeparatorBits(text_.data() + block);
    return;
  }
  bits_ = 0;
  for (std::size_t i = 0; block + i < text_.size(); ++i) {
    bits_ |= static_cast<std::uint64_t>(IsSeparator(text_[block + i])) << i;
  }
}

// The same result as stepping character by character, without a step per
// character: separator bytes are found as bits, and a found one is checked
// against the lead bytes in front of it. Each byte is looked back at no more
// than once, so this stays linear. A NUL ends the text wherever it stands,
// after a lead byte too.
std::size_t SeparatorCursor::Search(std::size_t from) noexcept {
  for (std::size_t scan = from; scan < text_.size();) {
    const std::size_t block = scan & ~(kBlock - 1);
    if (block != block_) Load(block);
    const std::uint64_t ahead = bits_ & (~std::uint64_t{0} << (scan - block));
    if (!ahead) {
      scan = block + kBlock;
      continue;
    }
    const std::size_t at = block + static_cast<std::size_t>(std::countr_zero(ahead));
    if (text_[at] == '\0') {
      text_ = text_.substr(0, at);
      return at;
    }
    if (BeginsCharacter(text_.data(), from, at)) return at;
    from = scan = at + 1;  // it was the second byte of a pair, which ends there
  }
  return text_.size();
}

std::size_t FormDataStart(std::string_view message) noexcept {
  SeparatorCursor text(message);
  std::size_t line_start = 0;
  for (std::size_t at = text.Next(0); at < text.size(); at = text.Next(at + 1)) {
    if (text[at] == '=') return line_start;
    if (IsLineBreak(text[at])) line_start = at + 1;
  }
  return 0;  // no "=": nothing is dropped
}

FieldBounds ScanField(std::string_view text, std::size_t begin) noexcept {
  SeparatorCursor cursor(text);
  return ScanField(cursor, begin);
}

}  // namespace jconv
