// EUC2ShiftJIS on any text. No step writes a zero byte (a converted pair never
// gives one, copied bytes are not zero), so the result ends at the first zero
// byte, is no longer than the source, and nothing behind it is written.
#include "tests/fuzz/fuzz_text.h"
#include "engine/jconv.h"

using kaimoji_fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kaimoji_fuzz::ExactText source(data, size);
  kaimoji_fuzz::Destination destination(source.length());
  jconv::EUC2ShiftJIS(source.text(), destination.data());

  const std::string result = destination.Text();
  Require(result.size() <= source.length(), "EUC2ShiftJIS made the text longer");
  destination.RequireExactly(result, "EUC2ShiftJIS wrote a zero byte inside its result or behind its terminator");
  Require(source.Block() == source.original() + '\0', "EUC2ShiftJIS changed its source");
  return 0;
}
