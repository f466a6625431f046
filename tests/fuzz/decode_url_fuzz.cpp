// DecodeURL on any text. Each step of its walk appends exactly one byte, for a
// "%" with the two bytes after it or for any other byte, and a zero escape
// becomes a space: so the result has one byte per step, none of them zero,
// and is never longer than the source.
#include "tests/fuzz/fuzz_text.h"
#include "engine/jconv.h"

using kaimoji_fuzz::Require;

namespace {

size_t Steps(const std::string& source) {
  size_t steps = 0;
  for (size_t i = 0; i < source.size(); i += source[i] == '%' ? 3 : 1) ++steps;
  return steps;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kaimoji_fuzz::ExactText source(data, size);
  kaimoji_fuzz::Destination destination(source.length());
  jconv::DecodeURL(source.text(), destination.data());

  const std::string result = destination.Text();
  Require(result.size() == Steps(source.original()), "DecodeURL wrote a zero byte or skipped a step");
  destination.RequireExactly(result, "DecodeURL wrote behind its terminator");
  Require(source.Block() == source.original() + '\0', "DecodeURL changed its source");
  return 0;
}
