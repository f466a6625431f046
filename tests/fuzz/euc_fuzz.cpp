// EUC2ShiftJIS on any text. No step writes a zero byte (a converted pair never
// gives one, copied bytes are not zero), so the result ends at the first zero
// byte, is no longer than the source, and nothing behind it is written. The
// length form, on a source block of the text's exact length, writes the same.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_text.h"
#include "engine/jconv.h"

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
  return 0;
}
