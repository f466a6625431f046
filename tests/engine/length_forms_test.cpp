// The length-aware DecodeURL against the text one, on random texts built
// from the bytes that matter: "%", "+", digits, non-digits, kanji bytes;
// each of its walks, whichever this processor would take.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/support/bytes.h"
#include "engine/jconv.h"
#include "engine/url_decoding.h"

using kaimoji_test::ToHex;

namespace {

const std::string kAlphabet = std::string("%%%+09AFafGgx-") + "\x1B\x82\xA4\xFF\r\n";

std::string RandomText(std::mt19937& random, std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text += kAlphabet[random() % kAlphabet.size()];
  return text;
}

// Escapes, runs of them as encoded kanji make, and plain bytes, at a density
// that changes from text to text.
std::string RandomEscapes(std::mt19937& random, std::size_t tokens) {
  static const char* const kTokens[] = {"%A4", "%a2", "%1B", "%24", "%0", "%G1", "%%41", "+", "a", "B", "%"};
  const unsigned plainShare = random() % 8;
  std::string text;
  for (std::size_t i = 0; i < tokens; ++i) {
    const bool plain = random() % 8 < plainShare;
    text += kTokens[plain ? 7 + random() % 4 : random() % 7];
  }
  return text;
}

// A long run of whole escapes, as encoded kanji are, with at most one token
// that breaks it (a bad digit, a cut escape, a "%" as a digit, a plain
// byte) at any place, and escapes of the value zero.
std::string RandomEscapeRun(std::mt19937& random) {
  static const char* const kBreaks[] = {"%0", "%G1", "%1G", "%%41", "+", "a", "%", "%00", "%0a"};
  static const char kDigits[] = "0123456789ABCDEFabcdef";
  const std::size_t escapes = random() % 70;
  const std::size_t broken = random() % (escapes + 2);
  std::string text;
  for (std::size_t i = 0; i <= escapes; ++i) {
    if (i == broken) text += kBreaks[random() % std::size(kBreaks)];
    if (i == escapes) break;
    text += '%';
    text += kDigits[random() % (sizeof kDigits - 1)];
    text += kDigits[random() % (sizeof kDigits - 1)];
  }
  return text;
}

using Walk = std::size_t (*)(const char*, std::size_t, char*);

std::size_t Public(const char* source, std::size_t length, char* destination) {
  return jconv::DecodeURL(source, length, destination);
}

template <auto walk>
std::size_t Terminated(const char* source, std::size_t length, char* destination) {
  using jconv::url_decoding::Byte;
  Byte* const d = reinterpret_cast<Byte*>(destination);
  Byte* const end = walk(reinterpret_cast<const Byte*>(source), length, d);
  *end = 0;
  return static_cast<std::size_t>(end - d);
}

struct NamedWalk {
  const char* name;
  Walk walk;
};

std::vector<NamedWalk> Walks() {
  std::vector<NamedWalk> walks = {{"DecodeURL", Public}, {"bytewise", Terminated<jconv::url_decoding::DecodeBytes>}};
  if (jconv::url_decoding::VectorWalkAvailable()) {
    walks.push_back({"vector", Terminated<jconv::url_decoding::DecodeBytesVector>});
  }
  return walks;
}

void ExpectSameAsTextForm(const std::string& text) {
  std::string expected(text.size() + 1, '\x55');
  jconv::DecodeURL(text.c_str(), expected.data());
  // Blocks of their exact sizes, so that the address sanitizer sees any
  // byte read behind the text or written behind the destination's room.
  const std::unique_ptr<char[]> source(new char[text.size()]);
  std::memcpy(source.get(), text.data(), text.size());
  for (const NamedWalk& w : Walks()) {
    std::vector<char> got(text.size() + 32, '\x55');
    const std::size_t length = w.walk(source.get(), text.size(), got.data());
    ASSERT_EQ(length, std::strlen(expected.c_str())) << w.name << " " << ToHex(text);
    // Behind its terminator the destination is scratch for the length form.
    ASSERT_EQ(std::string(got.data()), std::string(expected.c_str())) << w.name << " " << ToHex(text);
  }
  // Inside a larger text: 64 bytes in front of it may be read (two
  // windows), none behind.
  const std::unique_ptr<char[]> part(new char[64 + text.size()]);
  std::memset(part.get(), '%', 64);
  std::memcpy(part.get() + 64, text.data(), text.size());
  std::vector<char> part_result(text.size() + 32, '\x55');
  const std::size_t part_length = jconv::DecodeURL(part.get() + 64, text.size(), 64, part_result.data());
  ASSERT_EQ(std::string(part_result.data()), std::string(expected.c_str())) << "part " << ToHex(text);
  ASSERT_EQ(part_length, std::strlen(expected.c_str())) << "part " << ToHex(text);
  if (!jconv::url_decoding::VectorWalkAvailable()) return;
  // The walk for runs whose 32 bytes that end where they end are readable.
  const std::unique_ptr<char[]> inside(new char[32 + text.size()]);
  std::memset(inside.get(), '%', 32);
  std::memcpy(inside.get() + 32, text.data(), text.size());
  std::vector<char> got(text.size() + 32, '\x55');
  const std::size_t length =
      Terminated<jconv::url_decoding::DecodeBytesVectorInText>(inside.get() + 32, text.size(), got.data());
  ASSERT_EQ(std::string(got.data(), length), std::string(expected.c_str())) << "in text " << ToHex(text);
  // What the values before taught the walk changes only its road: one that
  // tries the runs of whole escapes, and one that skips them after misses.
  for (const bool runs_paid : {true, false}) {
    jconv::url_decoding::EscapeRuns runs;
    for (int value = 0; value < 8; ++value) runs.Saw(runs_paid);
    std::vector<char> taught(text.size() + 32, '\x55');
    using jconv::url_decoding::Byte;
    Byte* const begin = reinterpret_cast<Byte*>(taught.data());
    const Byte* const end = jconv::url_decoding::DecodeBytesVectorInMessage(
        reinterpret_cast<const Byte*>(inside.get() + 32), text.size(), begin, runs);
    ASSERT_EQ(std::string(taught.data(), static_cast<std::size_t>(end - begin)), std::string(expected.c_str()))
        << (runs_paid ? "trying runs " : "skipping runs ") << ToHex(text);
  }
}

TEST(DecodeUrlWithLength, SameBytesAsTheTextFormOnLongEscapedTexts) {
  std::mt19937 random(4321);
  for (int round = 0; round < 50000; ++round) ExpectSameAsTextForm(RandomEscapes(random, random() % 60));
}

TEST(DecodeUrlWithLength, SameBytesAsTheTextFormOnRunsOfWholeEscapes) {
  std::mt19937 random(2468);
  for (int round = 0; round < 50000; ++round) ExpectSameAsTextForm(RandomEscapeRun(random));
}

// An escape, or what breaks one, at every place of the first 64 bytes (a
// step of two windows) and a little beyond, in texts long enough for one
// step or two: the first window's last escape takes its second digit from
// the second window, an escape at the 63rd byte leaves its digit to the next
// step, and a "%" at the 64th is left to it whole.
TEST(DecodeUrlWithLength, SameBytesAsTheTextFormAtTheEdgesOfTwoWindows) {
  const char* const tokens[] = {"%41", "%4", "%%41", "%G1", "%00", "+", "%1B%24B"};
  for (const std::size_t length : {97, 100, 129, 161}) {
    for (std::size_t at = 0; at < 70; ++at) {
      for (const char* token : tokens) {
        for (const char* filler : {"a", "%7e"}) {
          std::string text;
          while (text.size() < at) text += filler;
          text = text.substr(0, at) + token;
          while (text.size() < length) text += filler;
          ExpectSameAsTextForm(text.substr(0, length));
        }
      }
    }
  }
}

TEST(DecodeUrlWithLength, SameBytesAsTheTextForm) {
  std::mt19937 random(1234);
  for (int round = 0; round < 200000; ++round) {
    ExpectSameAsTextForm(RandomText(random, random() % (round % 2 ? 24 : 120)));
  }
}

}  // namespace
