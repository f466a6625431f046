// String routines of the system's code page (932, Shift-JIS).
#pragma once

#include <cstddef>

#include "platform/win/Types.h"

// Bytes before the NUL.
std::size_t lstrlen(const char* text);
// Copies text with its NUL; returns destination.
char* lstrcpy(char* destination, const char* source);

// A bounded wsprintf: formats like printf (%s, %d, %u, %x, %c, %%) into at
// most size - 1 bytes and a NUL, cutting what does not fit; returns the bytes
// written. Bytes of %s arguments are copied as they are.
int wsprintf(char* buffer, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// A lead byte of code page 932: 0x81-0x9F or 0xE0-0xFC.
BOOL IsDBCSLeadByte(BYTE byte);

// The next character: two bytes on for a lead byte followed by a byte other
// than NUL, one byte on otherwise; the text itself at its terminator.
char* AnsiNext(const char* text);
