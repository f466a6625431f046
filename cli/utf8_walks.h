// The walks behind Utf8FromShiftJis, for utf8_text.cpp and for the tests
// that hold the vector walk to the plain one. Callers use utf8_text.h.
#pragma once

#include <cstddef>

namespace kaimoji_cli::utf8_walks {

// Code page 932 to UTF-8 through the table a character at a time (runs of
// eight ASCII bytes copied whole); returns the length written. to has room
// for Utf8Room(size) bytes, as for Utf8FromShiftJis.
std::size_t TableWalk(const unsigned char* from, std::size_t size, char* to);

// The same result, runs of ASCII converted 32 bytes a step, runs of pairs
// up to sixteen a step, katakana and the pairs among them a window a step;
// the same room, and it may write anywhere in it. Only where
// VectorWalkAvailable(). It leaves its last kWalkLeaves bytes to the table
// walk, so a shorter text is all the table walk's.
std::size_t VectorWalk(const unsigned char* from, std::size_t size, char* to);
inline constexpr std::size_t kWalkLeaves = 48;

// EUC-JP to UTF-8 in one walk, for texts whose every character is ASCII, a
// pair of 0xA1..0xFE that the engine makes a character of code page 932, or
// half-width katakana after 0x8E: the same as the engine's Shift-JIS through
// TableWalk. Returns the length written, or kEucNotWalked (perhaps having
// written into to) when the text holds any other byte, which the two walks
// then convert. to has room for Utf8Room(size) bytes.
std::size_t EucWalk(const unsigned char* from, std::size_t size, char* to);
inline constexpr std::size_t kEucNotWalked = static_cast<std::size_t>(-1);

// Whether this processor runs VectorWalk (x86 with AVX2 and BMI2).
bool VectorWalkAvailable();

}  // namespace kaimoji_cli::utf8_walks
