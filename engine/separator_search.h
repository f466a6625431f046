// The separator searches of the form message decoder. They walk the text one
// code page 932 character at a time: a lead byte (0x81..0x9F, 0xE0..0xFC)
// and the byte after it are one character, so a separator right after a lead
// byte is never found; a lead byte that is the last byte of the text is a
// character by itself. Positions are byte offsets into the text.
#pragma once

#include <cstddef>
#include <string_view>

namespace jconv {

bool IsLeadByte(unsigned char byte) noexcept;

// Where the form data begins: just after the last CR or LF that comes before
// the first "=", or 0 when there is none or no "=" at all.
std::size_t FormDataStart(std::string_view text) noexcept;

// One field, found in one walk from its first byte.
struct FieldBounds {
  static constexpr std::size_t npos = std::string_view::npos;
  std::size_t end = 0;          // the "&" that ends the field, or text.size()
  bool ampersand = false;       // whether an "&" ends it
  std::size_t equals = npos;    // the field's first "=", or npos
  bool name_break = false;      // a CR or LF found before that "="
  bool value_break = false;     // a CR or LF found after it
};

// Scans the field that begins at `begin` (a character boundary).
FieldBounds ScanField(std::string_view text, std::size_t begin) noexcept;

}  // namespace jconv
