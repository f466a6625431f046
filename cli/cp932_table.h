// Code page 932 to UTF-8 as glibc iconv's CP932 converts it, as tables made
// at build time by make_cp932_table. An entry holds a character's UTF-8
// bytes, first byte lowest, and their count (1 to 3) in its top byte.
#pragma once

#include <cstdint>

namespace kaimoji_cli {

constexpr std::uint32_t Utf8Length(std::uint32_t entry) { return entry >> 24; }

// Per byte: its character; a byte that is no character has U+FFFD. A lead
// byte has count 0 and, instead of bytes, the start of its row in kCp932Pairs.
extern const std::uint32_t kCp932Bytes[256];

// Per lead byte's row, per second byte: the pair's character; for a pair
// that is none, U+FFFD with count 0 (the lead byte alone is one U+FFFD).
extern const std::uint32_t kCp932Pairs[];

}  // namespace kaimoji_cli
