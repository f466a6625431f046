// DecodeFormMessage on any message, against a view that records every
// operation: first with memory to spare, then once more with one request
// for memory refused.
//
// With memory: the view is cleared, then redrawing is suspended, then the
// button disabled, before anything else; nothing is appended before the
// clear; the run ends with redrawing on; the button ends enabled exactly
// when some value had kanji code 6; a format error is reported once, as the
// last operation and only for FormatError; the text, the button and the
// codes are those of the plain step-by-step decoder (reference_decoder.h).
// With a refused request: OutOfMemory, redrawing on, nothing reported, and
// the view holds whole blocks from the front of the full run's text. Every
// block of memory comes back either way.
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/fuzz/accounting_resource.h"
#include "engine/form_decoder.h"
#include "tests/fuzz/fuzz_text.h"
#include "engine/jconv.h"
#include "tests/fuzz/recorder.h"
#include "tests/fuzz/reference_decoder.h"

using kaimoji_fuzz::AccountingResource;
using kaimoji_fuzz::Recorder;
using kaimoji_fuzz::Require;
using Op = Recorder::Op;

namespace {

bool BeginsAsEveryRunMust(const Recorder& view) {
  return view.ops.size() >= 3 && view.ops[0] == Op::Clear && view.ops[1] == Op::RedrawOff &&
         view.ops[2] == Op::ButtonOff;
}

bool RedrawOnBeforeTheReport(const Recorder& view) {
  for (std::size_t i = 0; i < view.ops.size(); ++i) {
    if (view.ops[i] == Op::FormatError) return i + 1 == view.ops.size() && i > 0 && view.ops[i - 1] == Op::RedrawOn;
  }
  return true;
}

void RequireSoundRun(const Recorder& view, jconv::DecodeResult result) {
  Require(BeginsAsEveryRunMust(view), "the run did not begin with clear, redraw off, button off");
  Require(view.redraw, "the run ended with redrawing suspended");
  Require(RedrawOnBeforeTheReport(view), "the format error was not the last operation, after redraw on");
  const bool reported = !view.errors.empty();
  Require(reported == (result == jconv::DecodeResult::FormatError),
          "a format error was reported without FormatError, or not reported with it");
  Require(view.errors.size() <= 1, "the format error was reported more than once");
  Require(!reported || view.errors[0] == jconv::FormatErrorText(), "the format error has another text");
  Require(view.fields_in_order, "the values' codes did not come for fields 1, 2, 3, ...");
}

void RequireLikeTheReference(const Recorder& view, jconv::DecodeResult result, std::string_view message) {
  const kaimoji_fuzz::ReferenceResult expected = kaimoji_fuzz::ReferenceDecode(message);
  Require(result != jconv::DecodeResult::OutOfMemory, "OutOfMemory with memory to spare");
  Require((result == jconv::DecodeResult::FormatError) == expected.format_error,
          "the result differs from the step-by-step decoder's");
  Require(view.codes == expected.codes, "the values' kanji codes differ from the step-by-step decoder's");
  Require(view.text == expected.text, "the view's text differs from the step-by-step decoder's");
  Require(view.button == expected.button, "the button's state differs from the step-by-step decoder's");
  bool some_code_6 = false;
  for (int code : view.codes) some_code_6 = some_code_6 || code == jconv::KC_EUC_OR_SJIS;
  Require(view.button == some_code_6, "the button's state is not \"some value had code 6\"");
}

// Which request to refuse: one of those the full run made, picked by the
// input so that the corpus reaches every one.
std::size_t RequestToRefuse(std::string_view message, std::size_t requests) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : message) hash = (hash ^ c) * 16777619u;
  return 1 + hash % requests;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The message in a block of its own exact size: a read past its end is a report.
  const kaimoji_fuzz::ExactText cut(data, size);
  const std::unique_ptr<char[]> block(new char[cut.length()]);
  std::copy(cut.original().begin(), cut.original().end(), block.get());
  const std::string_view message(block.get(), cut.length());

  Recorder full;
  std::size_t requests = 0;
  {
    AccountingResource memory;
    const jconv::DecodeResult result = jconv::DecodeFormMessage(message, full, &memory, &full);
    RequireSoundRun(full, result);
    RequireLikeTheReference(full, result, message);
    requests = memory.requests();
  }
  if (requests == 0) return 0;

  Recorder short_of_memory;
  AccountingResource memory(RequestToRefuse(message, requests));
  const jconv::DecodeResult result = jconv::DecodeFormMessage(message, short_of_memory, &memory, &short_of_memory);
  Require(memory.failed(), "the second run made fewer requests for memory than the first");
  Require(result == jconv::DecodeResult::OutOfMemory, "a refused request did not end the run with OutOfMemory");
  Require(short_of_memory.redraw, "the run short of memory ended with redrawing suspended");
  Require(short_of_memory.errors.empty(), "the run short of memory reported a format error");
  Require(short_of_memory.ops.size() >= 3 && BeginsAsEveryRunMust(short_of_memory),
          "the run short of memory did not begin with clear, redraw off, button off");
  const std::string& text = short_of_memory.text;
  Require(full.text.compare(0, text.size(), text) == 0,
          "the run short of memory shows what the full run does not");
  Require(text.empty() || text.ends_with("\r\n\r\n"), "the run short of memory left half a block");
  return 0;
}
