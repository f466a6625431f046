// JCONV: the byte-level conversions behind Kaimoji.
//
// Every function works on NUL-terminated byte strings ("texts"). Bytes are
// taken as unsigned 0x00..0xFF whatever the signedness of char. A function
// that writes reads a source text and writes a separate destination buffer
// of at least strlen(source) + 1 bytes; it writes its own terminator, never
// makes a text longer, never touches destination bytes behind its terminator,
// and never reads past the source's terminator. Nothing here allocates,
// keeps state or fails: malformed input is classified or converted by the
// same rules as well-formed input.
#pragma once

#include <cstddef>

namespace jconv {

// The verdict of DetectCode. 1 to 5 are final; 6 and 7 are provisional
// while the scan goes on. 7 is also the verdict for a text with no kanji.
enum KanjiCode : int {
  KC_JIS_NEW = 1,      // ESC $ B (JIS X 0208-1983) met
  KC_JIS_OLD = 2,      // ESC $ @ (JIS C 6226-1978) met
  KC_JIS_ESCK = 3,     // kanji-in ESC K met
  KC_EUC = 4,          // a byte or pair only EUC-JP has
  KC_SJIS = 5,         // a byte or pair only Shift-JIS has
  KC_EUC_OR_SJIS = 6,  // 8-bit kanji that reads as EUC-JP and as Shift-JIS alike
  KC_NONE = 7,         // nothing decided
};

// The KanjiCode's own name ("KC_EUC", ...), or "?" for a value outside 1..7.
const char* KanjiCodeName(int code) noexcept;

// Copies source to destination without any CR (0x0D) or LF (0x0A) byte.
void RemoveReturn(const char* source, char* destination) noexcept;

// The same for the first `length` bytes at source, which need no
// terminator; destination gets at least length bytes and no terminator.
// Returns the length of the result. Copies the stretches between line
// breaks whole.
std::size_t RemoveReturn(const char* source, std::size_t length, char* destination) noexcept;

// Undoes URL encoding: "+" becomes a space; "%" and the two bytes after it
// become one byte, the value of the longest run of at most two hexadecimal
// digits right after the "%" (0 when there is none). The value 0 becomes a
// space, so the result never holds a NUL before its terminator.
void DecodeURL(const char* source, char* destination) noexcept;

// The same for the first `length` bytes at source, which hold no NUL and
// need no terminator; destination gets at least length + 32 bytes. Returns
// the length of the result. For callers that know the length: it needs no
// terminator checks inside the text and no copy to make one, and decodes
// many bytes at a time. Unlike the text form it may use the destination's
// bytes behind the result as scratch.
std::size_t DecodeURL(const char* source, std::size_t length, char* destination) noexcept;

// The same for a part of a larger buffer: the `length` bytes at source,
// the `readable_before` bytes in front of them readable too. The same
// result and room as the form above; it reads some of the bytes before
// source, never one behind source + length, so that a short part is
// decoded many bytes at a time where enough of them stand before it.
std::size_t DecodeURL(const char* source, std::size_t length, std::size_t readable_before,
                      char* destination) noexcept;

// Classifies a text by the first byte, pair or escape sequence that decides
// its kanji code; returns a KanjiCode (1..7). Reads at most up to the
// terminator.
int DetectCode(const char* text) noexcept;

// The same for a text whose length is known (it holds no NUL before its
// terminator at text + length): reads many bytes at a time where the
// verdict waits on a long look-ahead.
int DetectCode(const char* text, std::size_t length) noexcept;

// Converts JIS (ISO-2022-JP style, one kanji-mode flag) to Shift-JIS.
// The source is changed too: every '$' or '(' that stands right after an ESC
// is taken out of it, the rest moves to the front, and the freed bytes up to
// the old terminator become zero bytes. Callers pass a copy they do not need.
// Runs in one pass whatever the number of escape sequences.
void JIS2ShiftJIS(char* source, char* destination) noexcept;

// The same conversion for the first `length` bytes at source, which hold no
// NUL and need no terminator, for callers that know the length and have no
// use for the source afterwards: the source is left as it is. The
// destination, of at least length + 1 bytes, gets the text form's result and
// terminator; its bytes behind them, up to length + 1, are scratch. Returns
// the length of the result up to its first zero byte: the arithmetic on
// malformed pairs may make one before the terminator.
std::size_t JIS2ShiftJIS(const char* source, std::size_t length, char* destination) noexcept;

// One escape step on its own: at points at the byte right after an ESC and
// ch is that byte's value. A '$' or '(' at `at` is removed from the text (the
// rest, terminator included, moves one place to the front; the old terminator
// byte stays zero, so the text ends in two zero bytes). *mode becomes 1 for
// '$' or 'K' and 0 for every other ch. JIS2ShiftJIS gives the same result as
// calling this for each ESC, without the quadratic moving.
void SkipESCSeq(char* at, int ch, int* mode) noexcept;

// Turns a JIS pair (row j1 in first, cell j2 in second, low 8 bits) into a
// Shift-JIS pair (lead byte in first, trail byte in second, low 8 bits).
// Standard for 0x21..0x7E; other values go through the same arithmetic.
void jis2sjis(unsigned short& first, unsigned short& second) noexcept;

// Converts EUC-JP to Shift-JIS: pairs of 0xA1..0xFE through jis2sjis,
// 0x8E before half-width katakana dropped, every other byte copied.
void EUC2ShiftJIS(const char* source, char* destination) noexcept;

// The same for the first `length` bytes at source, which hold no NUL and
// need no terminator; converts kanji runs many pairs at a time. The
// destination, of at least length + 1 bytes, gets the text form's result and
// terminator; its bytes behind them, up to length + 1, are scratch. Returns
// the length of the result, which holds no zero byte.
std::size_t EUC2ShiftJIS(const char* source, std::size_t length, char* destination) noexcept;

}  // namespace jconv
