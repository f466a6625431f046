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
// VectorWalkAvailable().
std::size_t VectorWalk(const unsigned char* from, std::size_t size, char* to);

// Whether this processor runs VectorWalk (x86 with AVX2 and BMI2).
bool VectorWalkAvailable();

}  // namespace kaimoji_cli::utf8_walks
