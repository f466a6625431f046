// Forms of the engine's steps for texts with room around them: 16 bytes can
// be read from every byte of the text and from its terminator, and written
// from the start of the destination, whatever those bytes hold past the
// text. The form message decoder's values lie in rooms with that much
// slack; a short text then takes one load of 16 bytes where the length
// forms of jconv.h, which may read nothing past the terminator, take its
// bytes one by one. Not part of the engine's contract: callers use jconv.h.
#pragma once

#include <cstddef>

namespace jconv {

// DetectCode's length form on a text with room.
int DetectCodeWithRoom(const char* text, std::size_t length) noexcept;

// EUC2ShiftJIS's length form on a text with room, to a destination with
// room (and its length + 1 bytes, as the length form's). A text of fewer
// than 16 bytes may be converted where it stands (destination == source):
// no step writes ahead of what it has read.
std::size_t EUC2ShiftJISWithRoom(const char* source, std::size_t length, char* destination) noexcept;

// JIS2ShiftJIS's length form on a text with more room: 32 bytes can be read
// from every byte of the text, and the destination has the text's length
// + 32 bytes. A JIS value of one kanji run then takes whole loads and
// stores of 32 bytes.
std::size_t JIS2ShiftJISWithRoom(const char* source, std::size_t length, char* destination) noexcept;

}  // namespace jconv
