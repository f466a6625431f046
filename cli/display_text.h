// The command line's result view: the display text, with the state of the
// EUC re-conversion button and the reported format error. The decoder
// writes the text in place (jconv::BulkResultView). Without a sink the
// whole text stays here; with one, the text goes to the sink piece by piece
// whenever the room in hand is full, so the memory it takes stays a few
// hundred kilobytes (or one display block, when a block is larger).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/bulk_result_view.h"

namespace kaimoji_cli {

// Where the pieces of the text go, in order.
class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void Write(std::string_view bytes) = 0;
};

class DisplayText : public jconv::BulkResultView {
 public:
  explicit DisplayText(TextSink* sink = nullptr) : sink_(sink) {}
  ~DisplayText() override;
  DisplayText(const DisplayText&) = delete;
  DisplayText& operator=(const DisplayText&) = delete;

  // Before anything went to the sink: the text becomes empty.
  void Clear() override { end_ = data_; }
  void SetRedraw(bool) override {}
  void EnableEucButton(bool enable) override { euc_button_ = enable; }
  void ReportFormatError(std::string_view message) override { format_error_ = message; }

  // The text not yet handed to the sink: without one, the whole text.
  std::string_view text() const { return {data_, static_cast<std::size_t>(end_ - data_)}; }
  // Hands the rest of the text to the sink.
  void Flush();
  // Whether some of the text went to the sink.
  bool flushed() const { return flushed_; }

  // Whether a value stayed undecided between EUC-JP and Shift-JIS.
  bool euc_button() const { return euc_button_; }
  // The Shift-JIS message, or empty when none was reported.
  const std::string& format_error() const { return format_error_; }

 private:
  char* MakeRoom(std::size_t size) override;

  TextSink* sink_;
  char* data_ = nullptr;
  bool flushed_ = false;
  bool euc_button_ = false;
  std::string format_error_;
};

}  // namespace kaimoji_cli
