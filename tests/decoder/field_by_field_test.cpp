// The decoder against the public conversions applied field by field, on
// random messages: whatever shortcuts it takes, the display text is the same.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/support/bytes.h"
#include "engine/form_decoder.h"
#include "engine/jconv.h"
#include "tests/decoder/recording_view.h"

using kaimoji_test::ToHex;

namespace {

// One value as the steps of the decoder say, with the text functions only:
// raw line breaks removed, percent-decoded, classified, converted.
std::string ShownValue(const std::string& value) {
  std::vector<char> unbroken(value.size() + 1), decoded(value.size() + 1), converted(value.size() + 1);
  jconv::RemoveReturn(value.c_str(), unbroken.data());
  jconv::DecodeURL(unbroken.data(), decoded.data());
  switch (jconv::DetectCode(decoded.data())) {
    case jconv::KC_JIS_NEW:
    case jconv::KC_JIS_OLD: {
      std::vector<char> source = decoded;
      jconv::JIS2ShiftJIS(source.data(), converted.data());
      return converted.data();
    }
    case jconv::KC_EUC:
      jconv::EUC2ShiftJIS(decoded.data(), converted.data());
      return converted.data();
    default:
      return decoded.data();
  }
}

// Escapes of kanji in all three codes, JIS switches, plain bytes, "+".
const std::vector<std::string> kPieces = {
    "%1B%24B", "%1B%28B", "%1B%24%40", "%A4%A2", "%82%A0", "%8E%B1", "%24%22", "%3F", "C", "+",
    "%",       "%4",      "%G1",       "x",      "$",      "%1B",    "%0D%0A", "9",   "%FF"};

std::string RandomValue(std::mt19937& random) {
  std::string value;
  for (std::size_t n = random() % 12; n > 0; --n) value += kPieces[random() % kPieces.size()];
  return value;
}

// Decodes the fields f=value... as one message and expects what the steps
// make of each value on its own.
void ExpectFieldByField(const std::vector<std::string>& values) {
  std::string message, expected;
  for (const std::string& value : values) {
    if (!message.empty()) message += '&';
    message += "f=" + value;
    expected += "f:\r\n" + ShownValue(value) + "\r\n\r\n";
  }
  kaimoji_test::RecordingView view;
  ASSERT_EQ(jconv::DecodeFormMessage(message, view), jconv::DecodeResult::Decoded) << message;
  ASSERT_EQ(view.text, expected) << ToHex(message);
}

TEST(DecoderFastPaths, SameTextAsTheFieldByFieldSteps) {
  std::mt19937 random(99);
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::string> values(1 + random() % 6);
    for (std::string& value : values) value = RandomValue(random);
    ExpectFieldByField(values);
  }
}

// Long values of whole escapes (EUC-JP kanji), some broken near their start
// by a plain trail byte as Shift-JIS values are, in shares that change from
// message to message: what the walk learns from the values before it
// changes its road, never the text.
TEST(DecoderFastPaths, SameTextWhereTheRunsOfWholeEscapesComeAndGo) {
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    const unsigned broken_share = random() % 5;
    std::vector<std::string> values(1 + random() % 60);
    for (std::string& value : values) {
      const std::size_t escapes = 16 + random() % 24;
      const std::size_t break_at = random() % 4 < broken_share ? random() % 16 : escapes;
      for (std::size_t i = 0; i < escapes; ++i) value += i == break_at ? "%82a" : (i % 2 ? "%A2" : "%B4");
    }
    ExpectFieldByField(values);
  }
}

// Short values drawn again and again from a few: decided ones that the
// decoder remembers from one to the next (a form's button in EUC-JP, JIS and
// Shift-JIS, the same bytes with their escapes in small letters, one that
// is the start of another, pairs of one size that differ in one byte at
// the front, the middle or the end, lone raw bytes, EUC-JP ones converted
// where they were decoded that are not whole pairs), and plain ones of many
// short lengths, some with a byte that stops the one-move copy ("+", ESC, a
// raw byte of 0x80 or more, an escape further on), the last field of a
// message too, where fewer than 16 bytes are left.
TEST(DecoderFastPaths, SameTextWhereShortValuesComeAgain) {
  const std::vector<std::string> pool = {
      "%C1%F7%BF%AE", "%c1%f7%bf%ae", "%C1%F7%BE%AE",    "%C1%F7",           "%1B%24B%41w%1B",  "%91%97%90M",
      "%91%97%90N",   "%82%A0",       "%83%A0",          "%B0%A1+",          "%8E%B1%C1%F7",    "\xA4",
      "\xA5",         "x\xA4",        "%A4%A2",          "03-1234-5678",     "on",              "abc",
      "a+b",          "abc%41",       "\x1B$B",          "x\xA4\xA2y",       "123456789012345", "1234567890123456",
      "taro@example.jp", "%B0%F7+x",     "x%8E%B1%C1%F7",  "%C1%F7%8E",        ""};
  std::mt19937 random(3);
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::string> values(1 + random() % 8);
    for (std::string& value : values) value = pool[random() % pool.size()];
    ExpectFieldByField(values);
  }
}

// Values of 16 bytes and more that open with ESC $ B escaped, drawn again
// and again from a few, as a JIS form's name, subject and button come in
// mail after mail: the decoder takes their verdict from the opening and
// decodes the rest apart from it. Among them: the button, values of its
// size that differ from it in one byte at the front, the middle or the end,
// the sizes at each border (16, 31, 32), an opening in small letters or
// ESC $ @ or ESC ( B (the verdict left to DetectCode), a cut escape, a zero
// byte made by the JIS arithmetic, %00 and "+" inside, raw line breaks, and
// mail addresses of 16 to 32 plain bytes, one with a byte that is not plain
// at its last place.
TEST(DecoderFastPaths, SameTextWhereJisValuesComeAgain) {
  const std::vector<std::string> pool = {
      "%1B%24BAw%3F.%1B%28B",    "%1B%24BAw%3F-%1B%28B",      "%1B%24BBw%3F.%1B%28B",
      "%1B%24BAw%3F.%1B%28J",    "%1B%24B%24j2~%25*%1B%28B",  "%1B%24BJD%24LDB%1B%28B",
      "%1B%24BAw%3F.%1B",        "%1B%24BAwAwAw%3F.%1B%28B",  "%1B%24BAwAwAw%3F.%1B%28BAw",
      "%1B%24BAwAwAw%3F.%1B%28Bx", "%1b%24BAw%3F.%1B%28B",    "%1B%24%40Aw%3F.%1B%28B",
      "%1B%28BAw%3F.%1B%28B",    "%1B%24BAw%3F.%1B%28B%",     "%1B%24BAw%3F.%1B%28B%4",
      "%1B%24B%21%21%7F%7F%1B%28B", "%1B%24B%00w%3F.%1B%28B", "%1B%24BA+%3F.%1B%28B",
      "%1B%24BAw\r\n%3F.%1B%28B", "%1B%24BAw%3F.%1B%28B\r\n", "%1B%24B%41w%1B%28B",
      "taro778%40example.ne.jp", "taro778%40example.ne.jp\x80", "0123456789abcdef",
      "0123456789abcdef0123456789abcdef", "taro%1B%40example.ne.jp", "taro%A4%40example.ne.jp",
      "%1B%24B"};
  std::mt19937 random(11);
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::string> values(1 + random() % 10);
    for (std::string& value : values) value = pool[random() % pool.size()];
    ExpectFieldByField(values);
  }
}

}  // namespace
