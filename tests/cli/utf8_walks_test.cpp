// The vector walk of --to utf-8 against the plain table walk: random texts
// of runs of ASCII, half-width katakana and kanji broken at odd places, every
// start and end a window can meet, EUC-JP text shown as it came, every pair,
// each kind of character at every place of a window, and kaimoji-decode's
// pieces joined; the one EUC-JP walk against the engine's Shift-JIS through
// the table walk.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "tests/support/bytes.h"
#include "tests/cli/expected_text.h"
#include "tests/support/run_program.h"
#include "cli/utf8_text.h"
#include "cli/utf8_walks.h"
#include "engine/jconv.h"

namespace {

using kaimoji_test::PercentEncoded;

namespace walks = kaimoji_cli::utf8_walks;

constexpr char kGuard = '\x5A';

// A walk's result in exactly the room it may use, with a guard behind it.
template <typename Walk>
std::string Converted(Walk walk, std::string_view text) {
  const std::size_t room = kaimoji_cli::Utf8Room(text.size());
  std::string out(room + 64, kGuard);
  const std::size_t length = walk(reinterpret_cast<const unsigned char*>(text.data()), text.size(), out.data());
  EXPECT_LE(length, room);
  EXPECT_EQ(out.substr(room), std::string(64, kGuard)) << "wrote behind its room";
  out.resize(length);
  return out;
}

// One run of a kind the converter treats its own way.
std::string Run(std::mt19937& random) {
  const unsigned length = random() % 4 == 0 ? random() % 80 : random() % 6;
  std::string run;
  switch (random() % 6) {
    case 0:  // ASCII, CR LF among it
      for (unsigned i = 0; i < length; ++i) run += static_cast<char>(random() % 8 == 0 ? '\r' : random() % 0x80);
      break;
    case 1:  // half-width katakana, both halves of it
      for (unsigned i = 0; i < length; ++i) run += static_cast<char>(0xA1 + random() % 0x3F);
      break;
    case 2:  // pairs, trail bytes ASCII and not
      for (unsigned i = 0; i < length; ++i) {
        const unsigned lead = random() % 2 ? 0x81 + random() % 0x1F : 0xE0 + random() % 0x1D;
        run += static_cast<char>(lead);
        run += static_cast<char>(0x40 + random() % 0xC0);
      }
      break;
    case 3:  // bytes that are no character or are single of their own
      for (const char byte : {'\x80', '\xA0', '\xFD', '\xFE', '\xFF'}) {
        if (random() % 2) run += byte;
      }
      break;
    case 4:  // a lead byte alone or before a byte of the other runs
      run += static_cast<char>(random() % 2 ? 0x81 + random() % 0x1F : 0xE0 + random() % 0x1D);
      break;
    default:  // any bytes
      for (unsigned i = 0; i < length; ++i) run += static_cast<char>(random());
  }
  return run;
}

std::string RandomText(std::mt19937& random, std::size_t runs) {
  std::string text;
  for (std::size_t i = 0; i < runs; ++i) text += Run(random);
  return text;
}

class Utf8Walks : public testing::Test {
 protected:
  void SetUp() override {
    if (!walks::VectorWalkAvailable()) GTEST_SKIP() << "no vector walk on this processor";
  }
};

TEST_F(Utf8Walks, RandomTextsAsTheTableWalk) {
  std::mt19937 random(1432);
  for (int round = 0; round < 2000; ++round) {
    const std::string text = RandomText(random, 1 + random() % 40);
    ASSERT_EQ(Converted(walks::VectorWalk, text), Converted(walks::TableWalk, text)) << "round " << round;
  }
}

// Every start and end within a text, so runs begin and end at every place
// in a window and the last window is every length.
TEST_F(Utf8Walks, EveryPartOfATextAsTheTableWalk) {
  std::mt19937 random(50);
  for (int round = 0; round < 6; ++round) {
    const std::string text = RandomText(random, 30);
    for (std::size_t begin = 0; begin < text.size(); ++begin) {
      for (std::size_t end = begin; end <= text.size(); end += 1 + random() % 3) {
        const std::string_view part = std::string_view(text).substr(begin, end - begin);
        ASSERT_EQ(Converted(walks::VectorWalk, part), Converted(walks::TableWalk, part))
            << "round " << round << " bytes " << begin << " to " << end;
      }
    }
  }
}

TEST_F(Utf8Walks, LongRunsAsTheTableWalk) {
  const std::string kana = [] {
    std::string bytes;
    for (int i = 0; i < 999; ++i) bytes += static_cast<char>(0xA1 + i % 0x3F);
    return bytes;
  }();
  for (const std::string& text : {kana, std::string(1000, 'a'), kana + "\r\n" + kana + "\x88\x9F" + kana,
                                  std::string(999, '\xFD') + '\x81'}) {
    ASSERT_EQ(Converted(walks::VectorWalk, text), Converted(walks::TableWalk, text));
  }
}

// A run of kanji, and katakana with single kanji between them, with one
// pair that is not three bytes in UTF-8 at every place a window can meet
// it: a Greek letter (two bytes), pairs that are no character, a lead byte
// before a line break.
TEST_F(Utf8Walks, RunsOfPairsBrokenAtEveryPlaceAsTheTableWalk) {
  std::string kanji;
  std::string kana_and_kanji;
  for (int i = 0; i < 40; ++i) {
    kanji += "\x88\x9F";
    kana_and_kanji += i % 3 ? "\xB1" : "\xE0\x40";
  }
  for (const std::string& run : {kanji, kana_and_kanji}) {
    for (const std::string_view odd : {"\x83\x9F", "\x85\x40", "\xEB\xA1", "\x88\xFD", "\x88\r\n"}) {
      for (std::size_t at = 0; at <= 64; ++at) {
        const std::string text = run.substr(0, at) + std::string(odd) + run;
        ASSERT_EQ(Converted(walks::VectorWalk, text), Converted(walks::TableWalk, text)) << "at " << at;
        ASSERT_EQ(Converted(walks::VectorWalk, "a" + text), Converted(walks::TableWalk, "a" + text)) << "at " << at;
      }
    }
  }
}

// A run of kanji of every length up to two windows' worth, one pair of
// another kind (or a byte of its own) at every place in it, or none, after ASCII or katakana of
// every length below a window, so that the run starts at every place of a
// window and its pairs lie across every window's edge; before ASCII or
// katakana. The run of pairs takes the pairs that are all three bytes and
// must give way to the other roads at the odd one.
TEST_F(Utf8Walks, RunsOfPairsWithOneOddPairAsTheTableWalk) {
  struct Odd {
    const char* what;
    std::string_view bytes;
  };
  const Odd odds[] = {
      {"a kanji of the upper rows, three bytes too", "\xE0\x40"},
      {"a Greek letter, two bytes", "\x83\x9F"},
      {"a pair that is no character, in an empty row", "\x85\x40"},
      {"a pair that is no character, in an empty row from 0xE0", "\xEB\xA1"},
      {"a pair that is no character, in a row's hole", "\xEE\xED"},
      {"a pair that is no character, past a row's end", "\xEA\xA5"},
      {"a lead byte before a byte that is no second byte", "\x88\xFD"},
      {"a lead byte before a line break", "\x88\r"},
      {"a half-width katakana between pairs", "\xB1"},
  };
  const std::string kanji = "\x88\x9F";
  for (const Odd& odd : odds) {
    for (const char filler : {'a', '\xB1'}) {
      for (std::size_t before = 0; before < 34; ++before) {
        for (unsigned length = 1; length <= 33; ++length) {
          for (unsigned at = 0; at <= length; ++at) {
            std::string run;
            for (unsigned i = 0; i < length; ++i) run += i == at ? std::string(odd.bytes) : kanji;
            const std::string text = std::string(before, filler) + run + std::string(70, filler);
            ASSERT_EQ(Converted(walks::VectorWalk, text), Converted(walks::TableWalk, text))
                << odd.what << ", " << before << " bytes before, " << length << " pairs, odd at " << at;
          }
        }
      }
    }
  }
}

// EUC-JP text shown as it came: bytes of 0xA1..0xFE at random, which in
// code page 932 are katakana and pairs mixed, with pairs that are no
// character among them, now and then a line break.
TEST_F(Utf8Walks, EucJpShownAsItCameAsTheTableWalk) {
  std::mt19937 random(932);
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const unsigned length = random() % 400;
    for (unsigned i = 0; i < length; ++i) {
      text += random() % 40 == 0 ? '\n' : static_cast<char>(0xA1 + random() % 0x5E);
    }
    ASSERT_EQ(Converted(walks::VectorWalk, text), Converted(walks::TableWalk, text)) << "round " << round;
  }
}

// Every lead byte with every second byte, each pair between katakana and
// at both parities of a window: pairs of every length and none, where the
// walk guesses from the rows which pairs are none.
TEST_F(Utf8Walks, EveryPairAmongKatakanaAsTheTableWalk) {
  std::string pairs;
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (unsigned second = 0; second < 0x100; ++second) {
      pairs += static_cast<char>(lead);
      pairs += static_cast<char>(second);
      pairs += lead % 2 ? "\xB1" : "\xB1\xDF";
    }
  }
  for (const std::string& text : {pairs, "\xB1" + pairs, "\x88\x9F" + pairs}) {
    ASSERT_EQ(Converted(walks::VectorWalk, text), Converted(walks::TableWalk, text));
  }
}

// Each kind of character at every place of the first three windows, among
// ASCII, katakana, kanji and the three mixed: behind a window of ASCII alone
// (which the walk steps over by its length), across a window's edge, a pair
// cut by the place it is put at, a pair of two UTF-8 bytes among katakana.
TEST_F(Utf8Walks, EveryKindOfCharacterAtEveryPlaceAsTheTableWalk) {
  const std::string_view characters[] = {
      "a",         // ASCII
      "\r\n",      // a line break
      "\xB1",      // katakana, 0xA1..0xBF
      "\xDF",      // and 0xC0..0xDF
      "\x88\x9F",  // kanji, three bytes in UTF-8
      "\x89\x40",  // kanji whose second byte is ASCII
      "\x83\x9F",  // a Greek letter, two bytes
      "\x85\x40",  // a pair that is none
      "\xEB\xA1",  // in a row that is empty
      "\x88\r",    // a lead byte before a line break
      "\x80",      // bytes that are one character of their own or none
      "\xA0",
      "\xFD",
  };
  std::string ascii, kana, kanji, mixed;
  for (int i = 0; i < 60; ++i) {
    ascii += static_cast<char>('a' + i % 26);
    kana += static_cast<char>(0xA1 + i % 0x3F);
    kanji += "\x88\x9F";
    mixed += i % 3 == 0 ? "ab" : i % 3 == 1 ? "\xB1" : "\x88\x9F";
  }
  for (const std::string& around : {ascii, kana, kanji, mixed}) {
    for (const std::string_view character : characters) {
      for (std::size_t at = 0; at <= 96; ++at) {
        const std::string text = around.substr(0, at) + std::string(character) + around;
        ASSERT_EQ(Converted(walks::VectorWalk, text), Converted(walks::TableWalk, text))
            << PercentEncoded(std::string(character)) << " at " << at;
      }
    }
  }
}

// kaimoji-decode converts standard output's text in pieces of 64 KiB; runs
// of every kind cross their edges.
TEST_F(Utf8Walks, TheProgramsPiecesAsTheTableWalk) {
  std::mt19937 random(64);
  std::string message = "kana=" + PercentEncoded(std::string(70000, '\xB1'));
  for (int field = 0; field < 8; ++field) message += "&mixed=" + PercentEncoded(RandomText(random, 4000));
  const kaimoji_test::Outcome run = kaimoji_test::RunDecoder({"--to", "utf-8"}, message);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.out == Converted(walks::TableWalk, kaimoji_test::DisplayedText(message)));
}

// The one EUC-JP walk against the engine's Shift-JIS through the table walk,
// where it takes the text; and it must take plain EUC-JP of defined pairs.
std::string EucThroughShiftJis(std::string_view text) {
  std::string shift_jis(text.size() + 1, '\0');
  shift_jis.resize(jconv::EUC2ShiftJIS(text.data(), text.size(), shift_jis.data()));
  return Converted(walks::TableWalk, shift_jis);
}

// EUC-JP runs: pairs of any row, katakana after 0x8E, ASCII, and bytes the
// one walk leaves to the two (0x8F, a lone 0x8E, a lead byte at the end).
std::string EucRun(std::mt19937& random) {
  std::string run;
  const unsigned length = random() % 8;
  for (unsigned i = 0; i < length; ++i) {
    switch (random() % 8) {
      case 0: run += static_cast<char>(random() % 0x80); break;
      case 1: run += '\x8E'; run += static_cast<char>(0xA1 + random() % 0x3F); break;
      case 2: run += static_cast<char>(random() % 2 ? '\x8F' : '\x8E'); break;
      case 3: run += static_cast<char>(random()); break;
      default: run += static_cast<char>(0xA1 + random() % 94); run += static_cast<char>(0xA1 + random() % 94);
    }
  }
  return run;
}

TEST_F(Utf8Walks, EucWalkAsTheEnginesShiftJisThroughTheTableWalk) {
  std::size_t walked = 0;
  for (unsigned first = 0xA1; first <= 0xFE; ++first) {
    for (unsigned second = 0xA1; second <= 0xFE; ++second) {
      for (const std::string& around : {std::string(), std::string("a")}) {
        const std::string text = around + static_cast<char>(first) + static_cast<char>(second) + around;
        std::string out(kaimoji_cli::Utf8Room(text.size()), '\0');
        const std::optional<std::size_t> length = kaimoji_cli::Utf8FromEucJp(text, out.data());
        if (!length) continue;
        ++walked;
        out.resize(*length);
        ASSERT_EQ(out, EucThroughShiftJis(text)) << PercentEncoded(text);
      }
    }
  }
  EXPECT_GT(walked, 2u * 6800);  // every JIS X 0208 character, at least
  std::mt19937 random(20270103);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (unsigned runs = random() % 6; runs > 0; --runs) text += EucRun(random);
    std::string out(kaimoji_cli::Utf8Room(text.size()), '\0');
    const std::optional<std::size_t> length = kaimoji_cli::Utf8FromEucJp(text, out.data());
    if (!length) continue;
    out.resize(*length);
    ASSERT_EQ(out, EucThroughShiftJis(text)) << PercentEncoded(text);
  }
  const std::string plain = "\xC6\xFC\xCB\xDC\x8E\xB6 abc\xA4\xA2";
  std::string out(kaimoji_cli::Utf8Room(plain.size()), '\0');
  EXPECT_TRUE(kaimoji_cli::Utf8FromEucJp(plain, out.data()).has_value());
  EXPECT_FALSE(kaimoji_cli::Utf8FromEucJp("\xC6\xFC\x8F\xB0\xA1", out.data()).has_value());
  EXPECT_FALSE(kaimoji_cli::Utf8FromEucJp("abc\xC6", out.data()).has_value());
}

// The walk takes its last byte on a road of its own: texts of no byte, of
// one, and a pair, katakana or ASCII before a last byte of each kind.
TEST_F(Utf8Walks, EucWalkOfEachLastByte) {
  const struct {
    std::string_view text;
    std::optional<std::string_view> utf8;
  } cases[] = {
      {"", ""},
      {"a", "a"},
      {"\xC6", std::nullopt},
      {"\x8E", std::nullopt},
      {"\xC6\xFC", "\xE6\x97\xA5"},
      {"\xC6\xFC" "a", "\xE6\x97\xA5" "a"},
      {"\xC6\xFC\xCB", std::nullopt},
      {"\x8E\xB6", "\xEF\xBD\xB6"},
      {"\x8E\xB6z", "\xEF\xBD\xB6z"},
      {"\x8E\xB6\x8E", std::nullopt},
      {"abcdefgh", "abcdefgh"},
      {"abcdefghi", "abcdefghi"},
      {"abcdefg\xC6", std::nullopt},
  };
  for (const auto& c : cases) {
    std::string out(kaimoji_cli::Utf8Room(c.text.size()) + 8, '\0');
    const std::optional<std::size_t> length = kaimoji_cli::Utf8FromEucJp(c.text, out.data());
    ASSERT_EQ(length.has_value(), c.utf8.has_value()) << PercentEncoded(std::string(c.text));
    if (!length) continue;
    EXPECT_EQ(out.substr(0, *length), *c.utf8) << PercentEncoded(std::string(c.text));
    EXPECT_EQ(out.substr(0, *length), EucThroughShiftJis(c.text));
  }
}

}  // namespace
