// JIS2ShiftJIS on any text, checked two ways.
//
// The source afterwards has the shape the contract gives it: the old text
// with some bytes taken out, each a '$' or '(' that stood right after an ESC,
// then zero bytes up to the old terminator. Not every such byte goes: an ESC
// read as the second byte of a kanji pair, or a '$' read as the third byte
// of a sequence, keeps its neighbour.
//
// Result and source afterwards are exactly those of the text-by-text
// algorithm, one SkipESCSeq (which moves the rest of the text) per ESC, run
// on a second copy in a block of its own exact size. The length form, on a
// source block of the text's exact length, writes the same result.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_text.h"
#include "engine/jconv.h"
#include "engine/room_forms.h"
#include "tests/support/jis_stepwise.h"

using kaimoji_fuzz::Require;

namespace {

constexpr unsigned char kEsc = 0x1B;

// The part before the first ESC, then the part after each ESC.
std::vector<std::string> SplitAtEsc(const std::string& text) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (static_cast<unsigned char>(c) == kEsc) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

// ESC bytes are never taken out, so before and after split into as many
// parts, and each part after an ESC loses at most its first byte, a '$' or '('.
bool IsTextLessEscapeBytes(const std::string& before, const std::string& after) {
  const auto b = SplitAtEsc(before);
  const auto a = SplitAtEsc(after);
  if (a.size() != b.size() || a[0] != b[0]) return false;
  for (size_t i = 1; i < b.size(); ++i) {
    const bool removable = !b[i].empty() && (b[i][0] == '$' || b[i][0] == '(');
    if (a[i] != b[i] && !(removable && a[i] == b[i].substr(1))) return false;
  }
  return true;
}

void RequireSourceShape(const std::string& before, const std::string& block) {
  const std::string after(block.c_str());
  Require(IsTextLessEscapeBytes(before, after),
          "JIS2ShiftJIS took out of its source a byte other than a '$' or '(' right after an ESC");
  Require(block.find_first_not_of('\0', after.size()) == std::string::npos,
          "JIS2ShiftJIS left a non-zero byte behind its source's new end");
}

// The length form writes the text form's result and terminator, leaves its
// source alone and returns the length up to the first zero byte it wrote.
void RequireLengthFormAlike(const std::string& text, const std::string& expected) {
  const std::unique_ptr<char[]> source(new char[text.size()]);
  std::memcpy(source.get(), text.data(), text.size());
  std::vector<char> destination(text.size() + 1);
  const size_t length = jconv::JIS2ShiftJIS(source.get(), text.size(), destination.data());
  Require(std::string(destination.data(), expected.size()) == expected && destination[expected.size()] == 0,
          "JIS2ShiftJIS's length form gave another result than its text form");
  Require(length == std::min(expected.find('\0'), expected.size()),
          "JIS2ShiftJIS's length form returned another length than that of its result");
  Require(std::memcmp(source.get(), text.data(), text.size()) == 0, "JIS2ShiftJIS's length form changed its source");

  // The text and 31 bytes behind it that would end or extend a kanji run,
  // to a destination of the text's length + 32 bytes.
  static const char kBehind[] = "\x1B(B\r\n!\x1B$B\x9F!";
  const std::unique_ptr<char[]> roomy(new char[text.size() + 31]);
  std::memcpy(roomy.get(), text.data(), text.size());
  for (size_t i = 0; i < 31; ++i) roomy[text.size() + i] = kBehind[i % (sizeof kBehind - 1)];
  std::vector<char> room_destination(text.size() + 32);
  const size_t room_length = jconv::JIS2ShiftJISWithRoom(roomy.get(), text.size(), room_destination.data());
  Require(std::string(room_destination.data(), expected.size()) == expected && room_destination[expected.size()] == 0,
          "JIS2ShiftJIS's form with room gave another result than its text form");
  Require(room_length == length, "JIS2ShiftJIS's form with room returned another length than its length form");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kaimoji_fuzz::ExactText source(data, size);
  kaimoji_fuzz::Destination destination(source.length());
  jconv::JIS2ShiftJIS(source.text(), destination.data());
  RequireSourceShape(source.original(), source.Block());

  kaimoji_fuzz::ExactText stepwise(data, size);
  const std::string expected = kaimoji_test::JisStepwise(stepwise.text());
  Require(expected.size() <= source.length(), "the text-by-text conversion made the text longer");
  destination.RequireExactly(expected, "JIS2ShiftJIS gave another result than one SkipESCSeq per ESC");
  Require(source.Block() == stepwise.Block(),
          "JIS2ShiftJIS left another source than one SkipESCSeq per ESC");
  RequireLengthFormAlike(source.original(), expected);
  return 0;
}
