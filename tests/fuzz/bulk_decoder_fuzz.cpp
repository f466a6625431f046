// The decoder's one-pass road against the plain step-by-step decoder, on any
// message, NUL bytes included: DecodeFormMessage into a BulkResultView, each
// block written in the view's room where it ends, the fields walked through
// the separator bits, the text ending at its first NUL as the walk finds it.
//
// The view hands out room of exactly the size asked for, in a block of its
// own, and takes the text out after every commit, so that a byte written
// past the room or read past the message is a report; the text, the button,
// the codes and the result must be the plain decoder's (reference_decoder.h)
// on the message cut at its first NUL. Then the same run without a code
// observer (the command line's, a loop of its own): the same text, button
// and result. Then with one request for work memory refused, and with the
// view's room refused at one block: whole blocks from the front of the full
// text, OutOfMemory.
//
// Then the message cut at its first NUL twice, joined by "&": each value
// comes again, so the decoder's memory of the values before (the last short
// value converted) is met; the text, button and result are the plain
// decoder's on it.
//
// Last, the command line's --euc over that text in pieces cut where the
// input says, a pair split between two pieces too: the EUC-JP conversion of
// the whole text.
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/accounting_resource.h"
#include "engine/bulk_result_view.h"
#include "cli/euc_text.h"
#include "engine/form_decoder.h"
#include "tests/fuzz/fuzz_text.h"
#include "engine/jconv.h"
#include "tests/fuzz/reference_decoder.h"

using kaimoji_fuzz::AccountingResource;
using kaimoji_fuzz::Require;

namespace {

class ExactRoomView : public jconv::BulkResultView, public jconv::CodeObserver {
 public:
  explicit ExactRoomView(std::size_t refuse_at = 0) : refuse_at_(refuse_at) {}

  void Clear() override {
    TakeCommitted();
    text.clear();
  }
  void SetRedraw(bool on) override {
    TakeCommitted();
    redraw = on;
  }
  void EnableEucButton(bool enable) override { button = enable; }
  void ReportFormatError(std::string_view) override {
    TakeCommitted();
    ++reports;
  }
  void OnValueCode(std::size_t, int code) override { codes.push_back(code); }

  std::size_t rooms() const { return rooms_; }
  bool refused() const { return refused_; }

  std::string text;
  bool redraw = true;
  bool button = false;
  int reports = 0;
  std::vector<int> codes;

 private:
  char* MakeRoom(std::size_t size) override {
    TakeCommitted();
    if (++rooms_ == refuse_at_) {
      refused_ = true;
      throw std::bad_alloc();
    }
    room_ = std::make_unique<char[]>(size);
    end_ = begin_ = room_.get();
    limit_ = begin_ + size;
    return end_;
  }

  // Moves what was committed into text and leaves no room, so that the
  // next Room makes a fresh block of the exact size asked for.
  void TakeCommitted() {
    if (room_) text.append(begin_, static_cast<std::size_t>(end_ - begin_));
    room_.reset();
    begin_ = end_ = limit_ = nullptr;
  }

  std::size_t refuse_at_;
  std::size_t rooms_ = 0;
  bool refused_ = false;
  std::unique_ptr<char[]> room_;
  char* begin_ = nullptr;
};

void RequireWholeBlocksOf(const ExactRoomView& view, const std::string& full, jconv::DecodeResult result) {
  Require(result == jconv::DecodeResult::OutOfMemory, "refused memory did not end the run with OutOfMemory");
  Require(view.redraw, "the run short of memory ended with redrawing suspended");
  Require(view.reports == 0, "the run short of memory reported a format error");
  Require(full.compare(0, view.text.size(), view.text) == 0, "the run short of memory shows what the full run does not");
  Require(view.text.empty() || view.text.ends_with("\r\n\r\n"), "the run short of memory left half a block");
}

class StringOut : public kaimoji_cli::TextSink {
 public:
  void Write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

// The text through EucConvertingSink in pieces whose sizes the input picks.
void RequirePiecewiseEucConversion(const std::string& text, const uint8_t* data, size_t size) {
  std::vector<char> whole(text.size() + 1);
  jconv::EUC2ShiftJIS(text.c_str(), whole.data());
  StringOut out;
  kaimoji_cli::EucConvertingSink euc(out);
  std::size_t at = 0;
  for (std::size_t k = 0; at < text.size(); ++k) {
    const std::size_t piece = size ? 1 + data[k % size] % 7 : text.size();
    euc.Write(std::string_view(text).substr(at, piece));
    at += piece;
  }
  euc.Finish();
  Require(out.text == std::string(whole.data()), "--euc in pieces gave another text than the whole conversion");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The message in a block of its own exact size: a read past its end is a report.
  const std::unique_ptr<char[]> block(new char[size ? size : 1]);
  std::copy(data, data + size, block.get());
  const std::string_view message(block.get(), size);
  const std::string_view cut = message.substr(0, message.find('\0'));
  const kaimoji_fuzz::ReferenceResult expected = kaimoji_fuzz::ReferenceDecode(cut);

  ExactRoomView full;
  std::size_t requests = 0;
  jconv::DecodeResult full_result{};
  {
    AccountingResource memory;
    const jconv::DecodeResult result = jconv::DecodeFormMessage(message, full, &memory, &full);
    full.SetRedraw(full.redraw);  // takes the last commit
    Require(result != jconv::DecodeResult::OutOfMemory, "OutOfMemory with memory to spare");
    Require((result == jconv::DecodeResult::FormatError) == expected.format_error,
            "the result differs from the step-by-step decoder's");
    Require(full.reports == (expected.format_error ? 1 : 0), "the format error was not reported exactly once");
    Require(full.redraw, "the run ended with redrawing suspended");
    Require(full.text == expected.text, "the text differs from the step-by-step decoder's");
    Require(full.button == expected.button, "the button's state differs from the step-by-step decoder's");
    Require(full.codes == expected.codes, "the values' kanji codes differ from the step-by-step decoder's");
    requests = memory.requests();
    full_result = result;
  }
  {
    ExactRoomView unobserved;
    const jconv::DecodeResult result = jconv::DecodeFormMessage(message, unobserved);
    unobserved.SetRedraw(unobserved.redraw);
    Require(result == full_result, "without a code observer the result differs");
    Require(unobserved.text == full.text, "without a code observer the text differs");
    Require(unobserved.button == full.button, "without a code observer the button's state differs");
  }

  {
    const std::string twice = std::string(cut) + "&" + std::string(cut);
    const std::unique_ptr<char[]> twice_block(new char[twice.size()]);
    std::copy(twice.begin(), twice.end(), twice_block.get());
    const kaimoji_fuzz::ReferenceResult twice_expected = kaimoji_fuzz::ReferenceDecode(twice);
    ExactRoomView again;
    const jconv::DecodeResult result = jconv::DecodeFormMessage({twice_block.get(), twice.size()}, again);
    again.SetRedraw(again.redraw);
    Require((result == jconv::DecodeResult::FormatError) == twice_expected.format_error,
            "on the message twice the result differs from the step-by-step decoder's");
    Require(again.text == twice_expected.text, "on the message twice the text differs from the step-by-step decoder's");
    Require(again.button == twice_expected.button,
            "on the message twice the button's state differs from the step-by-step decoder's");
  }

  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  if (requests > 0) {
    ExactRoomView short_of_memory;
    AccountingResource memory(1 + hash % requests);
    const jconv::DecodeResult result = jconv::DecodeFormMessage(message, short_of_memory, &memory);
    short_of_memory.SetRedraw(short_of_memory.redraw);
    Require(memory.failed(), "the second run made fewer requests for memory than the first");
    RequireWholeBlocksOf(short_of_memory, full.text, result);
  }
  if (full.rooms() > 0) {
    ExactRoomView short_of_room(1 + hash % full.rooms());
    const jconv::DecodeResult result = jconv::DecodeFormMessage(message, short_of_room);
    short_of_room.SetRedraw(short_of_room.redraw);
    Require(short_of_room.refused(), "the second run asked for less room than the first");
    RequireWholeBlocksOf(short_of_room, full.text, result);
  }

  RequirePiecewiseEucConversion(full.text, data, size);
  return 0;
}
