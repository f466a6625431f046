// The separator searches of the form message decoder. They walk the text one
// code page 932 character at a time: a lead byte (0x81..0x9F, 0xE0..0xFC)
// and the byte after it are one character, so a separator right after a lead
// byte is never found; a lead byte that is the last byte of the text is a
// character by itself. The text ends at its first NUL byte, wherever it
// stands, or at its size. Positions are byte offsets into the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace jconv {

inline bool IsLeadByte(unsigned char byte) noexcept {
  return static_cast<unsigned char>(byte - 0x81) <= 0x9F - 0x81 || static_cast<unsigned char>(byte - 0xE0) <= 0xFC - 0xE0;
}

// One field, found in one walk from its first byte.
struct FieldBounds {
  static constexpr std::size_t npos = std::string_view::npos;
  std::size_t end = 0;          // the "&" that ends the field, or the text's end
  bool ampersand = false;       // whether an "&" ends it
  std::size_t equals = npos;    // the field's first "=", or npos
  bool name_break = false;      // a CR or LF found before that "="
  bool value_break = false;     // a CR or LF found after it

  // Takes the separator c found at `at`; true when it ends the field.
  bool Take(char c, std::size_t at) noexcept {
    if (c == '&') {
      end = at;
      ampersand = true;
      return true;
    }
    if (c == '=') {
      if (equals == npos) equals = at;
    } else {  // CR or LF
      (equals == npos ? name_break : value_break) = true;
    }
    return false;
  }
};

// The separator bytes of a text ("&", "=", CR, LF) as bits, 64 bytes at a
// time, so that a walk that meets millions of separators pays a few
// instructions for each. The first NUL ends the text as soon as its block is
// read: it ends it wherever it stands, after a lead byte too.
class SeparatorCursor {
 public:
  static constexpr std::size_t kBlock = 64;  // the bytes whose bits it holds at once

  explicit SeparatorCursor(std::string_view text) noexcept : text_(text) {}

  // The next separator that the character-wise walk from `from` (a character
  // boundary) meets, or size() when there is none.
  std::size_t Next(std::size_t from) noexcept {
    // Most separators are found in the block at hand with no lead byte
    // before them.
    if (from < text_.size() && BlockOf(from) == block_) {
      if (const std::uint64_t ahead = separators_ & Ahead(from)) {
        const std::size_t at = block_ + static_cast<std::size_t>(__builtin_ctzll(ahead));
        if (BeginsCharacterAfter(from, at)) return at;
      }
    }
    return Search(from);
  }

  // The field that begins at `begin` (a character boundary at or before the
  // text's end): its separators one after the other from the bits, a block
  // at a time, each read to tell its kind. Only a separator right after a
  // byte of 0x80 or more may be the second byte of a pair; where it is after
  // a lead byte, the character walk decides.
  FieldBounds Field(std::size_t begin) noexcept {
    FieldBounds field;
    if (begin >= text_.size()) {
      field.end = text_.size();
      return field;
    }
    if (BlockOf(begin) != block_) LoadForField(BlockOf(begin));
    for (std::uint64_t ahead = separators_ & Ahead(begin);;) {
      for (; ahead; ahead &= ahead - 1) {
        const std::size_t at = block_ + static_cast<std::size_t>(__builtin_ctzll(ahead));
        if ((after_high_ >> (at - block_) & 1) && !BeginsCharacterAfter(begin, at)) return WalkField(begin);
        if (field.Take(text_[at], at)) return field;
      }
      if (block_ + kBlock >= text_.size()) break;
      LoadForField(block_ + kBlock);
      ahead = separators_;
    }
    field.end = text_.size();
    return field;
  }

  // Where the text ends: its size, or its first NUL once the walk met it.
  std::size_t size() const noexcept { return text_.size(); }
  char operator[](std::size_t at) const noexcept { return text_[at]; }

 private:
  static std::size_t BlockOf(std::size_t at) noexcept { return at & ~(kBlock - 1); }
  std::uint64_t Ahead(std::size_t from) const noexcept { return ~std::uint64_t{0} << (from - block_); }

  // Whether `at`, a separator met on the walk from `from`, begins a
  // character: yes when no lead byte stands right before it.
  bool BeginsCharacterAfter(std::size_t from, std::size_t at) const noexcept {
    return at == from || !IsLeadByte(static_cast<unsigned char>(text_[at - 1]));
  }

  FieldBounds WalkField(std::size_t begin) noexcept;
  std::size_t Search(std::size_t from) noexcept;
  void Load(std::size_t block) noexcept;
  void LoadFieldBlock(std::size_t block) noexcept;
  // The field walk's next block: raw text takes Load alone.
  void LoadForField(std::size_t block) noexcept { raw_text_ ? Load(block) : LoadFieldBlock(block); }

  std::string_view text_;
  std::size_t block_ = SIZE_MAX;  // the offset of the 64 bytes whose bits are held
  std::uint64_t separators_ = 0;
  std::uint64_t after_high_ = 0;  // separators right after a byte of 0x80 or more
  bool raw_text_ = false;         // the field walk met NULs or bytes of 0x80 and more
};

// Where the form data begins: just after the last CR or LF that comes before
// the first "=", or 0 when there is none or no "=" at all.
std::size_t FormDataStart(std::string_view text) noexcept;

// Scans the field that begins at `begin` (a character boundary at or before
// the text's end), with a cursor that the walk over a message's fields keeps.
inline FieldBounds ScanField(SeparatorCursor& text, std::size_t begin) noexcept { return text.Field(begin); }
// The same with a cursor of its own.
FieldBounds ScanField(std::string_view text, std::size_t begin) noexcept;

}  // namespace jconv
