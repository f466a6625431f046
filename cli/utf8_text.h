// Shift-JIS display text made readable on a UTF-8 terminal.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "cli/byte_buffer.h"

namespace kaimoji_cli {

// Converts code page 932 text to UTF-8 exactly as glibc iconv's CP932 does
// (see cp932_table.h), on every system. Every byte that starts no character
// becomes one U+FFFD; CR LF stay as they are.
ByteBuffer Utf8FromShiftJis(std::string_view text);

// The same into to, which has room for Utf8Room(text.size()) bytes; returns
// the length of the UTF-8 text.
std::size_t Utf8FromShiftJis(std::string_view text, char* to);

// EUC-JP text to UTF-8 as the engine's Shift-JIS of it converts, in one
// walk; the length, or none where the text needs the two walks (see
// utf8_walks::EucWalk). Same room as above.
std::optional<std::size_t> Utf8FromEucJp(std::string_view text, char* to);

// A byte becomes at most three; one byte more for the converter's 4-byte stores.
constexpr std::size_t Utf8Room(std::size_t size) { return 3 * size + 1; }

}  // namespace kaimoji_cli
