// DecodeURL on any text. Each step of its walk appends exactly one byte, for a
// "%" with the two bytes after it or for any other byte, and a zero escape
// becomes a space: so the result has one byte per step, none of them zero,
// and is never longer than the source. The length forms (the byte walk
// alone, and DecodeURL's, which takes a long text 32 bytes a step) give the
// same bytes as the text form.
#include <algorithm>
#include <memory>

#include "tests/fuzz/fuzz_text.h"
#include "engine/jconv.h"
#include "engine/url_decoding.h"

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

  // The bytes on their own, nothing readable behind them.
  const std::string& bytes = source.original();
  const std::unique_ptr<char[]> alone(new char[bytes.size()]);
  std::copy(bytes.begin(), bytes.end(), alone.get());
  std::string walked(bytes.size(), '\0');
  using jconv::url_decoding::Byte;
  Byte* const walk_begin = reinterpret_cast<Byte*>(walked.data());
  walked.resize(static_cast<size_t>(
      jconv::url_decoding::DecodeBytes(reinterpret_cast<const Byte*>(alone.get()), bytes.size(), walk_begin) -
      walk_begin));
  Require(walked == result, "the byte walk of the length form as the text form");
  std::string length_form(bytes.size() + 32, '\0');
  length_form.resize(jconv::DecodeURL(alone.get(), bytes.size(), length_form.data()));
  Require(length_form == result, "DecodeURL's length form as its text form");
  return 0;
}
