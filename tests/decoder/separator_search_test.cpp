// The separator searches against a plain character-by-character walk, on
// random texts of the bytes that matter: separators, lead bytes, bytes that
// can only be second bytes, and plain ones, in runs long and short.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/bytes.h"
#include "engine/separator_search.h"

using kaimoji_test::ToHex;

namespace {

// True for the lead byte ranges of Shift-JIS. The cast matters where char is signed: 0x81 would
// otherwise be negative and match neither range.
bool Lead(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The walk as written: one character at a time, a lead byte at the end alone.
std::size_t NextCharacter(const std::string& text, std::size_t at) {
  // A separator value in second place is stepped over: in 81 3D the walk goes from 0 to 2 and
  // never sees the "=".
  return Lead(text[at]) && at + 1 < text.size() ? at + 2 : at + 1;
}

// The field runs from begin to the first "&" that stands as a character of its own, or to the end
// of the text.
jconv::FieldBounds ReferenceField(const std::string& text, std::size_t begin) {
  jconv::FieldBounds field;
  field.end = text.size();
  for (std::size_t at = begin; at < text.size(); at = NextCharacter(text, at)) {
    const char c = text[at];
    if (c == '&') {
      field.end = at;
      field.ampersand = true;
      break;
    }
    // The first "=" is kept, so "a=b=z" has equals at 1 and the later one belongs to the value.
    if (c == '=' && field.equals == jconv::FieldBounds::npos) field.equals = at;
    if (c == '\r' || c == '\n') {
      (field.equals == jconv::FieldBounds::npos ? field.name_break : field.value_break) = true;
    }
  }
  return field;
}

// Gives the start of the line holding the first "=": for "x\na=1" that is 2. Without any "=" the
// result is 0, whatever line breaks were passed.
std::size_t ReferenceStart(const std::string& text) {
  std::size_t line_start = 0;
  for (std::size_t at = 0; at < text.size(); at = NextCharacter(text, at)) {
    if (text[at] == '=') return line_start;
    if (text[at] == '\r' || text[at] == '\n') line_start = at + 1;
  }
  return 0;
}

std::string RandomText(std::mt19937& random, bool with_nul = false, std::size_t longest = 80) {
  // The NUL stands last so that the upper bound of pick can leave it out: the bounds are
  // inclusive, 14 with it and 13 without.
  static const char kBytes[] = {'&', '=', '\r', '\n', 'a', '%', '\x81', '\x9F', '\xE0',
                                '\xFC', '\xA4', '\x40', '\x80', '\xFD', '\0'};
  std::uniform_int_distribution<std::size_t> length(0, longest), pick(0, sizeof kBytes - (with_nul ? 1 : 2)),
      run(1, 40);
  std::string text;
  // A lower limit rather than the exact length, since the last run may overshoot it by up to 39
  // bytes.
  const std::size_t size = length(random);
  while (text.size() < size) text.append(random() % 4 == 0 ? run(random) : 1, kBytes[pick(random)]);
  return text;
}

TEST(SeparatorSearch, AgreesWithTheCharacterWalk) {
  std::mt19937 random(7);
  for (int i = 0; i < 200000; ++i) {
    const std::string text = RandomText(random);
    ASSERT_EQ(jconv::FormDataStart(text), ReferenceStart(text)) << ToHex(text);
    // Walks the fields as a caller would, each scan starting after the previous "&". A text ending
    // in "&" gets one more scan, of an empty field at its end.
    for (std::size_t begin = jconv::FormDataStart(text);;) {
      const jconv::FieldBounds got = jconv::ScanField(text, begin);
      const jconv::FieldBounds want = ReferenceField(text, begin);
      ASSERT_EQ(got.end, want.end) << ToHex(text) << " from " << begin;
      ASSERT_EQ(got.ampersand, want.ampersand) << ToHex(text) << " from " << begin;
      ASSERT_EQ(got.equals, want.equals) << ToHex(text) << " from " << begin;
      ASSERT_EQ(got.name_break, want.name_break) << ToHex(text) << " from " << begin;
      ASSERT_EQ(got.value_break, want.value_break) << ToHex(text) << " from " << begin;
      if (!got.ampersand) break;
      begin = got.end + 1;
    }
  }
}

// A failed ASSERT returns from this helper only, so the caller has to look for a fatal failure
// itself.
void ExpectSameField(const jconv::FieldBounds& got, const jconv::FieldBounds& want, const std::string& text,
                     std::size_t begin) {
  ASSERT_EQ(got.end, want.end) << ToHex(text) << " from " << begin;
  ASSERT_EQ(got.ampersand, want.ampersand) << ToHex(text) << " from " << begin;
  ASSERT_EQ(got.equals, want.equals) << ToHex(text) << " from " << begin;
  ASSERT_EQ(got.name_break, want.name_break) << ToHex(text) << " from " << begin;
  ASSERT_EQ(got.value_break, want.value_break) << ToHex(text) << " from " << begin;
}

// All fields of a text with one cursor, as the decoder walks a message.
void ExpectSameFieldsWithOneCursor(const std::string& text) {
  const std::string cut = text.substr(0, text.find('\0'));
  ASSERT_EQ(jconv::FormDataStart(text), ReferenceStart(cut)) << ToHex(text);
  jconv::SeparatorCursor cursor(text);
  for (std::size_t begin = ReferenceStart(cut);;) {
    const jconv::FieldBounds got = jconv::ScanField(cursor, begin);
    ExpectSameField(got, ReferenceField(cut, begin), text, begin);
    if (::testing::Test::HasFatalFailure()) return;
    if (!got.ampersand) break;
    begin = got.end + 1;
  }
  ASSERT_EQ(cursor.size(), cut.size()) << ToHex(text);
}

// The decoder keeps one cursor for all fields of a message, over blocks of
// 64 bytes; a NUL anywhere, after a lead byte too, ends the text.
TEST(SeparatorSearch, OneCursorOverAllFieldsStopsAtTheFirstNul) {
  std::mt19937 random(11);
  for (int i = 0; i < 100000; ++i) {
    ExpectSameFieldsWithOneCursor(RandomText(random, true, 300));
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// Percent-encoded messages have neither NULs nor bytes of 0x80 and more,
// and their blocks are read by a lighter pass that cannot tell those two
// apart: a few of them anywhere, in the first block or a later one, often
// at a block's first or last byte.
TEST(SeparatorSearch, OneCursorOverPlainBlocksMeetsAFewRawBytesAnywhere) {
  static const char kPlain[] = {'&', '=', '\r', '\n', 'a', '%', 'a', 'a'};
  static const char kRaw[] = {'\x81', '\x9F', '\xE0', '\xFC', '\xA4', '\x80', '\0'};
  std::mt19937 random(13);
  for (int i = 0; i < 100000; ++i) {
    std::string text(random() % 300, 'a');
    for (char& c : text) c = kPlain[random() % sizeof kPlain];
    for (unsigned raw = random() % 3; raw > 0 && !text.empty(); --raw) {
      const std::size_t edge = 64 * (random() % 5) + (random() % 2 ? 63 : 0);
      const std::size_t at = (random() % 2 ? random() : edge) % text.size();
      text[at] = kRaw[random() % sizeof kRaw];
    }
    ExpectSameFieldsWithOneCursor(text);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace
