// The form decoder's one-walk value pass on any value against the plain
// steps it stands for: DecodeURL, then DetectCode on the result. The same
// bytes, the same verdict, a terminator and nothing written behind it, and
// nothing read past the value (it lies in a block of its own exact size).
// The walk without a verdict (a value decoded again) writes the same bytes.
// A value of fewer than 16 bytes that StandsAsItIs (read from 16 bytes, the
// rest of them the bytes that follow it, '%' among them) decodes to its own
// bytes with the verdict KC_NONE.
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "engine/jconv.h"
#include "engine/value_pass.h"
#include "tests/fuzz/fuzz_text.h"

using kaimoji_fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kaimoji_fuzz::ExactText value(data, size);
  const std::unique_ptr<char[]> block(new char[value.length()]);
  std::copy(value.original().begin(), value.original().end(), block.get());

  kaimoji_fuzz::Destination plain(value.length());
  jconv::DecodeURL(value.text(), plain.data());
  const std::string expected = plain.Text();

  kaimoji_fuzz::Destination fused(value.length());
  const jconv::DecodedValue got = jconv::DecodeAndDetect(block.get(), value.length(), fused.data());
  Require(got.length == expected.size(), "the value pass made a result of another length than DecodeURL");
  fused.RequireExactly(expected, "the value pass wrote other bytes than DecodeURL, or behind its terminator");
  Require(got.code == jconv::DetectCode(expected.c_str()), "the value pass gave another verdict than DetectCode");

  kaimoji_fuzz::Destination again(value.length());
  jconv::NoVerdict known;
  Require(jconv::DecodeShort(block.get(), value.length(), again.data(), known) == expected.size(),
          "the walk without a verdict made a result of another length than DecodeURL");
  again.RequireExactly(expected,
                       "the walk without a verdict wrote other bytes than DecodeURL, or behind its terminator");

  if (value.length() < 16) {
    char sixteen[16];
    std::fill(std::begin(sixteen), std::end(sixteen), '%');
    std::copy(value.original().begin(), value.original().end(), sixteen);
    if (jconv::StandsAsItIs(sixteen, value.length())) {
      Require(expected == value.original(), "a value that stands as it is decodes to other bytes");
      Require(got.code == jconv::KC_NONE, "a value that stands as it is has a verdict other than KC_NONE");
    }
  }
  return 0;
}
