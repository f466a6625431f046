// RemoveReturn on any text: the source with every CR and LF left out, nothing
// else changed, nothing written behind the terminator.
#include "tests/fuzz/fuzz_text.h"
#include "engine/jconv.h"

using kaimoji_fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kaimoji_fuzz::ExactText source(data, size);
  kaimoji_fuzz::Destination destination(source.length());
  jconv::RemoveReturn(source.text(), destination.data());

  std::string expected;
  for (char c : source.original()) {
    if (c != '\r' && c != '\n') expected += c;
  }
  destination.RequireExactly(expected, "RemoveReturn did not give the source without CR and LF");
  Require(source.Block() == source.original() + '\0', "RemoveReturn changed its source");
  return 0;
}
