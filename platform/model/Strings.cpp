/*
 * Provides C string helpers that measure, copy and format by bytes, and a step function that
 * treats a double-byte character as one.
 */
#include "platform/api/WinApi.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

int lstrlen(const char* text) { return static_cast<int>(std::strlen(text)); }

char* lstrcpy(char* destination, const char* source) { return std::strcpy(destination, source); }

int wnsprintf(char* buffer, int size, const char* format, ...) {
  if (size <= 0) return 0;
  va_list arguments;
  va_start(arguments, format);
  int wanted = std::vsnprintf(buffer, static_cast<std::size_t>(size), format, arguments);
  va_end(arguments);
  if (wanted < 0) {
    buffer[0] = '\0';
    return 0;
  }
  // vsnprintf returns the untruncated length, so it is capped: "hello" with size 4 stores "hel"
  // and returns 3.
  return wanted < size ? wanted : size - 1;
}

BOOL IsDBCSLeadByte(BYTE byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

char* CharNext(const char* text) {
  if (*text == '\0') return const_cast<char*>(text);
  // The cast matters where char is signed, since lead bytes would be negative there.
  bool pair = IsDBCSLeadByte(static_cast<BYTE>(text[0])) && text[1] != '\0';
  return const_cast<char*>(text + (pair ? 2 : 1));
}
