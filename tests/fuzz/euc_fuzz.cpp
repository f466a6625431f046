// EUC2ShiftJIS on any text. No step writes a zero byte (a converted pair never
// gives one, copied bytes are not zero), so the result ends at the first zero
// byte, is no longer than the source, and nothing behind it is written. The
// length form, on a source block of the text's exact length, writes the same;
// so does the form with room, in blocks of exactly the room it may use. A
// short input is also run repeated over several windows of 32 bytes, which
// the length form takes whole, carrying a step from one into the next.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_text.h"
#include "engine/jconv.h"
#include "engine/room_forms.h"

using kaimoji_fuzz::Require;

namespace {

// The length form writes the text form's result and terminator, returns its
// length and leaves its source alone.
void RequireLengthFormAlike(const std::string& text, const std::string& expected) {
  const std::unique_ptr<char[]> source(new char[text.size()]);
  std::memcpy(source.get(), text.data(), text.size());
  std::vector<char> destination(text.size() + 1);  // behind the terminator is scratch
  const size_t length = jconv::EUC2ShiftJIS(source.get(), text.size(), destination.data());
  Require(length == expected.size(), "EUC2ShiftJIS's length form returned another length than its text form's");
  Require(std::string(destination.data(), length + 1) == expected + '\0',
          "EUC2ShiftJIS's length form gave another result than its text form");
  Require(std::memcmp(source.get(), text.data(), text.size()) == 0, "EUC2ShiftJIS's length form changed its source");

  // The text, its terminator and 15 bytes behind it that are kanji bytes.
  const std::unique_ptr<char[]> roomy(new char[text.size() + 16]);
  std::memcpy(roomy.get(), text.c_str(), text.size() + 1);
  std::memset(roomy.get() + text.size() + 1, '\xB0', 15);
  std::vector<char> room_destination(std::max<size_t>(text.size() + 1, 16));
  const size_t room_length = jconv::EUC2ShiftJISWithRoom(roomy.get(), text.size(), room_destination.data());
  Require(std::string(room_destination.data(), room_length + 1) == expected + '\0',
          "EUC2ShiftJIS's form with room gave another result than its text form");
  if (text.size() < 16) {
    const size_t in_place = jconv::EUC2ShiftJISWithRoom(roomy.get(), text.size(), roomy.get());
    Require(std::string(roomy.get(), in_place + 1) == expected + '\0',
            "EUC2ShiftJIS's form with room gave another result in place than its text form");
  }
}

// The text form's result for a text with no zero byte.
std::string TextForm(const std::string& text) {
  std::vector<char> destination(text.size() + 1);
  jconv::EUC2ShiftJIS(text.c_str(), destination.data());
  return destination.data();
}

// The text repeated, and shifted by one byte every other time, to at least
// `length` bytes, so that its steps meet the ends of windows in both ways.
std::string Repeated(const std::string& text, size_t length) {
  std::string repeated;
  for (size_t turn = 0; repeated.size() < length; ++turn) repeated += turn % 2 ? text : text.substr(1) + text[0];
  return repeated;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kaimoji_fuzz::ExactText source(data, size);
  kaimoji_fuzz::Destination destination(source.length());
  jconv::EUC2ShiftJIS(source.text(), destination.data());

  const std::string result = destination.Text();
  Require(result.size() <= source.length(), "EUC2ShiftJIS made the text longer");
  destination.RequireExactly(result, "EUC2ShiftJIS wrote a zero byte inside its result or behind its terminator");
  Require(source.Block() == source.original() + '\0', "EUC2ShiftJIS changed its source");
  RequireLengthFormAlike(source.original(), result);
  if (!source.original().empty() && source.length() < 200) {
    const std::string repeated = Repeated(source.original(), 200);
    RequireLengthFormAlike(repeated, TextForm(repeated));
  }
  return 0;
}
