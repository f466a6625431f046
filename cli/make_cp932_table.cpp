// Writes cp932_table.cpp: code page 932 to UTF-8 exactly as the build
// machine's glibc iconv converts it ("CP932"), so --to utf-8 gives the same
// bytes on every system the program is built for. Runs on the build machine,
// also for the Windows build.
//
//   make_cp932_table OUT.cpp
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// UTF-8 bytes, first byte lowest, and their count in the top byte.
using Entry = std::uint32_t;

Entry Pack(const unsigned char* utf8, std::size_t length) {
  Entry entry = static_cast<Entry>(length) << 24;
  for (std::size_t i = 0; i < length; ++i) entry |= static_cast<Entry>(utf8[i]) << (8 * i);
  return entry;
}

// What iconv makes of bytes when it takes all of them as one character, or
// 0 when it does not.
Entry OneCharacter(iconv_t cd, const std::string& bytes) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  unsigned char utf8[8];
  char* out = reinterpret_cast<char*>(utf8);
  std::size_t out_left = sizeof utf8;
  if (iconv(cd, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1) || in_left != 0) return 0;
  const std::size_t length = sizeof utf8 - out_left;
  if (length < 1 || length > 3) return 0;  // a character of CP932 takes 1 to 3 bytes of UTF-8
  return Pack(utf8, length);
}

// A byte that starts a two-byte character is one that iconv finds incomplete alone.
bool IsLeadByte(iconv_t cd, unsigned byte) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string bytes(1, static_cast<char>(byte));
  char* in = bytes.data();
  std::size_t in_left = 1;
  char utf8[8];
  char* out = utf8;
  std::size_t out_left = sizeof utf8;
  return iconv(cd, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1) && errno == EINVAL;
}

void WriteEntries(std::FILE* file, const Entry* entries, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) std::fprintf(file, "0x%08X,%s", entries[i], i % 8 == 7 ? "\n" : " ");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_cp932_table OUT.cpp\n", stderr);
    return 2;
  }
  const iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    std::fputs("make_cp932_table: iconv has no CP932 table\n", stderr);
    return 1;
  }
  const unsigned char replacement[] = {0xEF, 0xBF, 0xBD};
  // A pair that is none: the U+FFFD its lead byte becomes, with count 0.
  const Entry no_pair = Pack(replacement, 3) & 0x00FFFFFF;
  Entry single[256];
  static Entry pairs[256 * 256];
  unsigned rows = 0;
  for (unsigned byte = 0; byte < 256; ++byte) {
    if (IsLeadByte(cd, byte)) {
      single[byte] = rows * 256;  // no length: the row of this lead byte's pairs
      for (unsigned trail = 0; trail < 256; ++trail) {
        const Entry pair = OneCharacter(cd, {static_cast<char>(byte), static_cast<char>(trail)});
        pairs[rows * 256 + trail] = pair ? pair : no_pair;
      }
      ++rows;
      continue;
    }
    const Entry entry = OneCharacter(cd, std::string(1, static_cast<char>(byte)));
    single[byte] = entry ? entry : Pack(replacement, 3);
    // The converter copies runs of ASCII as they are.
    if (byte < 0x80 && entry != Pack(reinterpret_cast<const unsigned char*>(&byte), 1)) {
      std::fprintf(stderr, "make_cp932_table: iconv's CP932 changes ASCII byte 0x%02X\n", byte);
      return 1;
    }
  }
  iconv_close(cd);
  // The converter writes half-width katakana, U+FF61..U+FF9F, without the table.
  for (unsigned byte = 0xA1; byte <= 0xDF; ++byte) {
    const unsigned code = 0xFF61 + (byte - 0xA1);
    const unsigned char utf8[] = {0xEF, static_cast<unsigned char>(0x80 | (code >> 6 & 0x3F)),
                                  static_cast<unsigned char>(0x80 | (code & 0x3F))};
    if (single[byte] != Pack(utf8, 3)) {
      std::fprintf(stderr, "make_cp932_table: iconv's CP932 has byte 0x%02X as no half-width katakana\n", byte);
      return 1;
    }
  }

  // The converter finds lead bytes by these ranges, without the table.
  for (unsigned byte = 0; byte < 256; ++byte) {
    const bool lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    if (lead != (single[byte] >> 24 == 0)) {
      std::fprintf(stderr, "make_cp932_table: iconv's CP932 has lead bytes other than 0x81..0x9F and 0xE0..0xFC\n");
      return 1;
    }
  }

  std::FILE* file = std::fopen(argv[1], "w");
  if (!file) {
    std::perror(argv[1]);
    return 1;
  }
  std::fputs("// Made by make_cp932_table from glibc iconv's CP932; do not edit.\n"
             "#include \"cli/cp932_table.h\"\n\nnamespace kaimoji_cli {\n\n", file);
  std::fputs("extern const std::uint32_t kCp932Bytes[256] = {\n", file);
  WriteEntries(file, single, 256);
  std::fprintf(file, "};\n\nextern const std::uint32_t kCp932Pairs[%u] = {\n", rows * 256);
  WriteEntries(file, pairs, rows * 256);
  std::fputs("};\n\n}  // namespace kaimoji_cli\n", file);
  return std::fclose(file) == 0 ? 0 : 1;
}
