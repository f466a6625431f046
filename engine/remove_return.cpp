#include "jconv.h"
#include "text_bytes.h"

namespace jconv {

void RemoveReturn(const char* source, char* destination) noexcept {
  const Byte* s = Bytes(source);
  Byte* d = Bytes(destination);
  for (; *s; ++s) {
    if (*s != CR && *s != LF) *d++ = *s;
  }
  *d = 0;
}

}  // namespace jconv
