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

// The separator bytes of a text ("&", "=", CR, LF, and NUL, which ends it)
// as bits, 64 bytes at a time, so that a walk that meets millions of
// separators pays a few instructions for each.
class SeparatorCursor {
 public:
  static constexpr std::size_t kBlock = 64;  // the bytes whose bits it holds at once

  explicit SeparatorCursor(std::string_view text) noexcept : text_(text) {}

  // The next separator that the character-wise walk from `from` (a character
  // boundary) meets, or size() when there is none.
  std::size_t Next(std::size_t from) noexcept {
    // Most separators are found in the block at hand with no lead byte
    // before them.
    if (from < text_.size() && (from & ~(kBlock - 1)) == block_) {
      if (const std::uint64_t ahead = bits_ & (~std::uint64_t{0} << (from - block_))) {
        const std::size_t at = block_ + static_cast<std::size_t>(__builtin_ctzll(ahead));
        if (text_[at] != '\0' && (at == from || !IsLeadByte(static_cast<unsigned char>(text_[at - 1])))) return at;
      }
    }
    return Search(from);
  }

  // Where the text ends: its size, or its first NUL once the walk met it.
  std::size_t size() const noexcept { return text_.size(); }
  char operator[](std::size_t at) const noexcept { return text_[at]; }

 private:
  std::size_t Search(std::size_t from) noexcept;
  void Load(std::size_t block) noexcept;

  std::string_view text_;
  std::size_t block_ = SIZE_MAX;  // the offset of the 64 bytes in bits_
  std::uint64_t bits_ = 0;
};

// Where the form data begins: just after the last CR or LF that comes before
// the first "=", or 0 when there is none or no "=" at all.
std::size_t FormDataStart(std::string_view text) noexcept;

// One field, found in one walk from its first byte.
struct FieldBounds {
  static constexpr std::size_t npos = std::string_view::npos;
  std::size_t end = 0;          // the "&" that ends the field, or the text's end
  bool ampersand = false;       // whether an "&" ends it
  std::size_t equals = npos;    // the field's first "=", or npos
  bool name_break = false;      // a CR or LF found before that "="
  bool value_break = false;     // a CR or LF found after it
};

// Scans the field that begins at `begin` (a character boundary at or before
// the text's end), with a cursor that the walk over a message's fields keeps.
// Inline: the decoder pays it for every field.
inline FieldBounds ScanField(SeparatorCursor& text, std::size_t begin) noexcept {
  FieldBounds field;
  for (std::size_t at = text.Next(begin); at < text.size(); at = text.Next(at + 1)) {
    const char c = text[at];
    if (c == '&') {
      field.end = at;
      field.ampersand = true;
      return field;
    }
    if (c == '=') {
      if (field.equals == FieldBounds::npos) field.equals = at;
    } else {  // CR or LF
      (field.equals == FieldBounds::npos ? field.name_break : field.value_break) = true;
    }
  }
  field.end = text.size();
  return field;
}
// The same with a cursor of its own.
FieldBounds ScanField(std::string_view text, std::size_t begin) noexcept;

}  // namespace jconv
