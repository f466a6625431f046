#include "engine/separator_search.h"

#include <bit>

#include "engine/processor_features.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#endif

namespace jconv {
namespace {

bool IsLeadAt(const char* bytes, std::size_t at) { return IsLeadByte(static_cast<unsigned char>(bytes[at])); }

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// The bits of one block: its separators, its NULs, and the bytes that are
// NUL or 0x80 and more.
struct BlockBits {
  std::uint64_t separators = 0;
  std::uint64_t nuls = 0;
  std::uint64_t rare = 0;
};

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define KAIMOJI_X86_VECTOR 1
std::uint64_t Bits16(__m128i hits, int part) {
  return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hits))) << (16 * part);
}

// The bytes of b that are '&', '=', CR or LF.
__m128i Separators16(__m128i b) {
  const __m128i fields = _mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8('&')), _mm_cmpeq_epi8(b, _mm_set1_epi8('=')));
  const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(b, _mm_set1_epi8('\n')));
  return _mm_or_si128(fields, breaks);
}

BlockBits FullBlockBitsSse2(const char* bytes) {
  BlockBits bits;
  for (int part = 0; part < 4; ++part) {
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
    const __m128i nuls = _mm_cmpeq_epi8(b, _mm_setzero_si128());
    bits.separators |= Bits16(Separators16(b), part);
    bits.nuls |= Bits16(nuls, part);
    bits.rare |= Bits16(_mm_or_si128(nuls, b), part);
  }
  return bits;
}

// The same, 32 bytes at a time: half the steps, for a block per field of
// most messages.
__attribute__((target("avx2"))) std::uint64_t Bits32(__m256i hits, int part) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(hits))) << (32 * part);
}

__attribute__((target("avx2"))) __m256i Separators32(__m256i b) {
  const __m256i fields =
      _mm256_or_si256(_mm256_cmpeq_epi8(b, _mm256_set1_epi8('&')), _mm256_cmpeq_epi8(b, _mm256_set1_epi8('=')));
  const __m256i breaks =
      _mm256_or_si256(_mm256_cmpeq_epi8(b, _mm256_set1_epi8('\r')), _mm256_cmpeq_epi8(b, _mm256_set1_epi8('\n')));
  return _mm256_or_si256(fields, breaks);
}

__attribute__((target("avx2"))) BlockBits FullBlockBitsAvx2(const char* bytes) {
  BlockBits bits;
  for (int part = 0; part < 2; ++part) {
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32 * part));
    const __m256i nuls = _mm256_cmpeq_epi8(b, _mm256_setzero_si256());
    bits.separators |= Bits32(Separators32(b), part);
    bits.nuls |= Bits32(nuls, part);
    bits.rare |= Bits32(_mm256_or_si256(nuls, b), part);
  }
  return bits;
}

// A block's separators, and its bytes that are NUL or 0x80 and more (0 or
// less as signed bytes) without telling which: a lighter pass, its two
// results returned in registers, for the blocks of percent-encoded values,
// which have none of those bytes.
struct LightBits {
  std::uint64_t separators = 0;
  std::uint64_t rare = 0;
};

__attribute__((target("avx2"))) LightBits LightBlockBitsAvx2(const char* bytes) {
  LightBits bits;
  for (int part = 0; part < 2; ++part) {
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32 * part));
    bits.separators |= Bits32(Separators32(b), part);
    bits.rare |= Bits32(_mm256_cmpgt_epi8(_mm256_set1_epi8(1), b), part);
  }
  return bits;
}

LightBits LightBlockBitsSse2(const char* bytes) {
  LightBits bits;
  for (int part = 0; part < 4; ++part) {
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
    bits.separators |= Bits16(Separators16(b), part);
    bits.rare |= Bits16(_mm_cmpgt_epi8(_mm_set1_epi8(1), b), part);
  }
  return bits;
}

const bool kAvx2 = ProcessorHasAvx2();

BlockBits FullBlockBits(const char* bytes) { return kAvx2 ? FullBlockBitsAvx2(bytes) : FullBlockBitsSse2(bytes); }
LightBits LightBlockBits(const char* bytes) { return kAvx2 ? LightBlockBitsAvx2(bytes) : LightBlockBitsSse2(bytes); }
#endif

// The bits of the `size` bytes at bytes (at most a block).
BlockBits BlockBitsOf(const char* bytes, std::size_t size) {
#if defined(KAIMOJI_X86_VECTOR)
  if (size == SeparatorCursor::kBlock) return FullBlockBits(bytes);
#endif
  BlockBits bits;
  for (std::size_t i = 0; i < size; ++i) {
    const char c = bytes[i];
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (c == '&' || c == '=' || IsLineBreak(c)) bits.separators |= bit;
    if (c == '\0') bits.nuls |= bit;
    if (c == '\0' || static_cast<unsigned char>(c) >= 0x80) bits.rare |= bit;
  }
  return bits;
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

// A NUL in the block ends the text there, and its bits with it.
void SeparatorCursor::Load(std::size_t block) noexcept {
  block_ = block;
  const std::size_t size = text_.size() - block < kBlock ? text_.size() - block : kBlock;
  BlockBits bits = BlockBitsOf(text_.data() + block, size);
  if (bits.nuls) {
    const auto nul = static_cast<std::size_t>(std::countr_zero(bits.nuls));
    text_ = text_.substr(0, block + nul);
    bits.separators &= (std::uint64_t{1} << nul) - 1;
  }
  separators_ = bits.separators;
  // A separator right after a NUL is cut off already, so the rare bytes
  // stand for the bytes of 0x80 or more here.
  const bool high_before = block > 0 && static_cast<unsigned char>(text_[block - 1]) >= 0x80;
  after_high_ = ((bits.rare << 1) | static_cast<std::uint64_t>(high_before)) & separators_;
}

// The field walk's blocks, most of them percent-encoded values: the light
// pass first, and Load where it finds NULs or bytes of 0x80 and more, which
// it cannot tell apart. After a block with such bytes, raw text, which is
// seldom only a few bytes of a message, Load alone.
void SeparatorCursor::LoadFieldBlock(std::size_t block) noexcept {
#if defined(KAIMOJI_X86_VECTOR)
  if (text_.size() - block >= kBlock) {
    const LightBits light = LightBlockBits(text_.data() + block);
    if (!light.rare) {
      block_ = block;
      separators_ = light.separators;
      const bool high_before = block > 0 && static_cast<unsigned char>(text_[block - 1]) >= 0x80;
      after_high_ = static_cast<std::uint64_t>(high_before) & separators_;
      return;
    }
    raw_text_ = true;
  }
#endif
  Load(block);
}

// The same result as stepping character by character, without a step per
// character: separator bytes are found as bits, and a found one is checked
// against the lead bytes in front of it. Each byte is looked back at no more
// than once, so this stays linear.
std::size_t SeparatorCursor::Search(std::size_t from) noexcept {
  for (std::size_t scan = from; scan < text_.size();) {
    const std::size_t block = BlockOf(scan);
    if (block != block_) Load(block);
    const std::uint64_t ahead = separators_ & Ahead(scan);
    if (!ahead) {
      scan = block + kBlock;
      continue;
    }
    const std::size_t at = block + static_cast<std::size_t>(std::countr_zero(ahead));
    if (BeginsCharacter(text_.data(), from, at)) return at;
    from = scan = at + 1;  // it was the second byte of a pair, which ends there
  }
  return text_.size();
}

// The character walk, separator by separator.
FieldBounds SeparatorCursor::WalkField(std::size_t begin) noexcept {
  FieldBounds field;
  for (std::size_t at = Next(begin); at < text_.size(); at = Next(at + 1)) {
    if (field.Take(text_[at], at)) return field;
  }
  field.end = text_.size();
  return field;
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
  return cursor.Field(begin);
}

}  // namespace jconv
