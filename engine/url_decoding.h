// The walks behind DecodeURL, apart so that the tests can hold the fast walk
// to the plain one. Not part of the engine's contract: callers use
// jconv.h.
#pragma once

#include <cstddef>

namespace jconv::url_decoding {

using Byte = unsigned char;

// DecodeURL on a text; returns where the result's terminator goes (not
// written).
Byte* DecodeText(const Byte* source, Byte* destination);

// The length form, byte by byte; returns where the result's terminator goes
// (not written). Writes nothing behind the result.
Byte* DecodeBytes(const Byte* source, std::size_t length, Byte* destination);

// The length form, 32 bytes at a time; same result as DecodeBytes, but
// needs length + 32 bytes of destination and may use those behind the result
// as scratch. Only where VectorWalkAvailable().
Byte* DecodeBytesVector(const Byte* source, std::size_t length, Byte* destination);

// The same for bytes that stand inside a larger text, so that the 32 bytes
// that end where they end are readable whatever lies before source: a short
// run is then one window too, with no byte walk. Only where
// VectorWalkAvailable().
Byte* DecodeBytesVectorInText(const Byte* source, std::size_t length, Byte* destination);

// Whether this processor runs DecodeBytesVector (x86 with AVX2).
bool VectorWalkAvailable();

}  // namespace jconv::url_decoding
