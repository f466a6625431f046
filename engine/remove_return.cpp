#include <cstring>

#include "jconv.h"
#include "text_bytes.h"

namespace jconv {
namespace {

constexpr std::size_t kBlock = 16;
using Block = unsigned char __attribute__((vector_size(kBlock)));

bool IsLineBreak(Byte c) { return c == CR || c == LF; }

// The first CR or LF in [at, end), or end; sixteen bytes at a time.
const Byte* NextLineBreak(const Byte* at, const Byte* end) {
  for (; end - at >= static_cast<std::ptrdiff_t>(kBlock); at += kBlock) {
    Block block;
    std::memcpy(&block, at, kBlock);
    const Block hits = (block == CR) | (block == LF);
    Block none{};
    if (std::memcmp(&hits, &none, kBlock) == 0) continue;
    for (std::size_t i = 0;; ++i) {
      if (hits[i]) return at + i;
    }
  }
  while (at < end && !IsLineBreak(*at)) ++at;
  return at;
}

}  // namespace

void RemoveReturn(const char* source, char* destination) noexcept {
  const Byte* s = Bytes(source);
  Byte* d = Bytes(destination);
  for (; *s; ++s) {
    if (!IsLineBreak(*s)) *d++ = *s;
  }
  *d = 0;
}

std::size_t RemoveReturn(const char* source, std::size_t length, char* destination) noexcept {
  const Byte* s = Bytes(source);
  const Byte* const end = s + length;
  Byte* d = Bytes(destination);
  while (s < end) {
    const Byte* const line_break = NextLineBreak(s, end);
    std::memcpy(d, s, static_cast<std::size_t>(line_break - s));
    d += line_break - s;
    s = line_break + (line_break < end);
  }
  return static_cast<std::size_t>(d - Bytes(destination));
}

}  // namespace jconv
