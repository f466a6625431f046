// DecodeURL on any text. Each step of its walk appends exactly one byte, for a
// "%" with the two bytes after it or for any other byte, and a zero escape
// becomes a space: so the result has one byte per step, none of them zero,
// and is never longer than the source. The length forms (the byte walk
// alone, and DecodeURL's, which takes a long text 32 bytes a step) give the
// same bytes as the text form; the form for a part of a larger text gives
// those of the length form, at a place, of a length and with a number of
// readable bytes before it that the input's first bytes pick.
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

  // A part of the text in a block that ends where the part ends and begins
  // `before` bytes in front of it: any read outside is a sanitizer report.
  if (size < 6) return 0;
  const size_t place = (data[0] | size_t{data[1]} << 8) % (bytes.size() + 1);
  const size_t length = (data[2] | size_t{data[3]} << 8) % (bytes.size() - place + 1);
  const size_t before = data[4] % 2 ? place : std::min<size_t>(place, data[5]);
  const std::unique_ptr<char[]> block(new char[before + length]);
  std::copy(bytes.begin() + place - before, bytes.begin() + place + length, block.get());
  std::string part(length + 32, '\0');
  part.resize(jconv::DecodeURL(block.get() + before, length, before, part.data()));
  std::string part_alone(length + 32, '\0');
  part_alone.resize(jconv::DecodeURL(bytes.data() + place, length, part_alone.data()));
  Require(part == part_alone, "DecodeURL's form for a part as its length form");
  return 0;
}
