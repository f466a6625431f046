#include "cli/utf8_text.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "cli/cp932_table.h"

namespace kaimoji_cli {
namespace {

static_assert(std::endian::native == std::endian::little, "the table entries are stored as they lie in memory");

constexpr std::uint32_t kReplacement = 0x03BDBFEF;  // U+FFFD, three bytes

// Writes all four bytes of the entry and moves on by its length.
char* Put(char* to, std::uint32_t entry) {
  std::memcpy(to, &entry, sizeof entry);
  return to + Utf8Length(entry);
}

bool IsAscii(const unsigned char* from) {
  std::uint64_t eight;
  std::memcpy(&eight, from, sizeof eight);
  return (eight & 0x8080808080808080u) == 0;
}

}  // namespace

std::size_t Utf8FromShiftJis(std::string_view text, char* to) {
  auto from = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* const end = from + text.size();
  char* const start = to;
  while (from < end) {
    if (end - from >= 8 && IsAscii(from)) {  // ASCII is the same in both
      std::memcpy(to, from, 8);
      from += 8;
      to += 8;
      continue;
    }
    const std::uint32_t entry = kCp932Bytes[*from];
    if (Utf8Length(entry) != 0) {
      to = Put(to, entry);
      from += 1;
      continue;
    }
    const std::uint32_t pair = end - from >= 2 ? kCp932Pairs[entry + from[1]] : 0;
    to = Put(to, pair ? pair : kReplacement);
    from += pair ? 2 : 1;
  }
  return static_cast<std::size_t>(to - start);
}

ByteBuffer Utf8FromShiftJis(std::string_view text) {
  ByteBuffer utf8;
  char* to = utf8.ReserveInHugePages(Utf8Room(text.size()));
  utf8.Grow(Utf8FromShiftJis(text, to));
  return utf8;
}

}  // namespace kaimoji_cli
