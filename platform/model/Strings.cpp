#include "platform/win/Strings.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

std::size_t lstrlen(const char* text) { return std::strlen(text); }

char* lstrcpy(char* destination, const char* source) { return std::strcpy(destination, source); }

int wsprintf(char* buffer, std::size_t size, const char* format, ...) {
  if (size == 0) return 0;
  va_list arguments;
  va_start(arguments, format);
  int wanted = std::vsnprintf(buffer, size, format, arguments);
  va_end(arguments);
  if (wanted < 0) {
    buffer[0] = '\0';
    return 0;
  }
  return static_cast<std::size_t>(wanted) < size ? wanted : static_cast<int>(size - 1);
}

BOOL IsDBCSLeadByte(BYTE byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

char* AnsiNext(const char* text) {
  if (*text == '\0') return const_cast<char*>(text);
  bool pair = IsDBCSLeadByte(static_cast<BYTE>(text[0])) && text[1] != '\0';
  return const_cast<char*>(text + (pair ? 2 : 1));
}
