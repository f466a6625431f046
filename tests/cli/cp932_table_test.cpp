// The project's CP932 to UTF-8 table against glibc iconv, the converter
// kaimoji-decode used before: every single byte, every pair, and long mixed
// texts, each giving exactly the same bytes.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tests/support/bytes.h"
#include "tests/cli/expected_text.h"
#include "tests/support/run_program.h"
#include "cli/utf8_text.h"
#include "cli/utf8_walks.h"

namespace {

using kaimoji_test::PercentEncoded;

// iconv's CP932 with one U+FFFD for each byte that starts no character.
std::string IconvUtf8(std::string_view text) {
  const iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv has no CP932 table");
  std::string out(text.size() * 3 + 16, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  char* put = out.data();
  std::size_t out_left = out.size();
  while (in_left > 0) {
    if (iconv(cd, &in, &in_left, &put, &out_left) != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) throw std::runtime_error("iconv: no room");
    put = std::copy_n("\xEF\xBF\xBD", 3, put);  // EILSEQ or EINVAL: this byte starts no character
    out_left -= 3;
    ++in;
    --in_left;
  }
  iconv_close(cd);
  out.resize(out.size() - out_left);
  return out;
}

std::string TableUtf8(std::string_view text) { return std::string(kaimoji_cli::Utf8FromShiftJis(text).view()); }

std::string Bytes(std::initializer_list<unsigned> values) {
  std::string bytes;
  for (unsigned value : values) bytes.push_back(static_cast<char>(value));
  return bytes;
}

TEST(Cp932Table, EverySingleByteAsIconv) {
  for (unsigned byte = 0; byte < 256; ++byte) {
    const std::string text = Bytes({byte});
    ASSERT_EQ(TableUtf8(text), IconvUtf8(text)) << "byte " << byte;
  }
}

TEST(Cp932Table, EveryPairAsIconv) {
  for (unsigned lead = 0; lead < 256; ++lead) {
    for (unsigned trail = 0; trail < 256; ++trail) {
      const std::string text = Bytes({lead, trail});
      ASSERT_EQ(TableUtf8(text), IconvUtf8(text)) << "pair " << lead << " " << trail;
    }
  }
}

// Runs of ASCII, of the high half and of both, at every alignment the
// converter's 8-byte steps can meet.
TEST(Cp932Table, LongMixedTextsAsIconv) {
  std::mt19937 random(932);
  for (int round = 0; round < 200; ++round) {
    std::string text;
    const int length = static_cast<int>(random() % 600);
    const unsigned high_share = random() % 4;  // none, some, half, most
    for (int i = 0; i < length; ++i) {
      const bool high = random() % 4 < high_share;
      text.push_back(static_cast<char>(high ? 0x80 + random() % 0x80 : random() % 0x80));
    }
    ASSERT_EQ(TableUtf8(text), IconvUtf8(text)) << "round " << round;
  }
}

// The table walk itself on short texts of every length, where a lead byte,
// a katakana, a byte that is no character or ASCII stands at each place,
// the last byte and the one before it most of all, since the walk takes
// its last byte on a road of its own.
TEST(Cp932Table, TheTableWalkOnShortTextsAsIconv) {
  const unsigned kinds[][2] = {{0x00, 0x80}, {0x81, 0x1F}, {0xE0, 0x1D}, {0xA1, 0x3F}, {0x80, 1}, {0xFD, 3}, {0x40, 0xC0}};
  std::mt19937 random(48);
  for (std::size_t length = 0; length <= 24; ++length) {
    for (int round = 0; round < 400; ++round) {
      std::string text;
      for (std::size_t i = 0; i < length; ++i) {
        const auto& kind = kinds[random() % std::size(kinds)];
        text.push_back(static_cast<char>(kind[0] + random() % kind[1]));
      }
      std::string out(kaimoji_cli::Utf8Room(text.size()), '\0');
      out.resize(kaimoji_cli::utf8_walks::TableWalk(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                                                    out.data()));
      ASSERT_EQ(out, IconvUtf8(text)) << PercentEncoded(text);
    }
  }
}

TEST(Cp932Table, RoomForTheLongestResult) {
  // Every byte a half-width katakana, or a byte that is no character (a lone
  // lead byte last): three bytes each.
  for (const std::string& text : {std::string(1000, '\xB1'), std::string(999, '\xFD') + '\x81'}) {
    std::string room(kaimoji_cli::Utf8Room(text.size()), '\x55');
    const std::size_t length = kaimoji_cli::Utf8FromShiftJis(text, room.data());
    EXPECT_EQ(length, 3 * text.size());
    EXPECT_EQ(room.substr(0, length), IconvUtf8(text));
  }
}

// kaimoji-decode converts standard output's text a piece at a time; no
// piece may end inside a pair, also in runs of lead bytes longer than a
// piece and where pairs are no characters.
TEST(Cp932Table, TheProgramsPiecesJoinAsIconv) {
  std::mt19937 random(14);
  std::string message = "long=" + PercentEncoded(std::string(150000, '\x81')) + "&nopairs=" +
                        PercentEncoded(std::string(150001, '\x85')) + "&mixed=";
  std::string mixed;
  for (int i = 0; i < 400000; ++i) mixed.push_back(static_cast<char>(0x80 + random() % 0x80));
  message += PercentEncoded(mixed);
  const kaimoji_test::Outcome run = kaimoji_test::RunDecoder({"--to", "utf-8"}, message);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.out == IconvUtf8(kaimoji_test::DisplayedText(message)));
}

}  // namespace
