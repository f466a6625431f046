// The command line's result view: the display text as a byte string, with
// the state of the EUC re-conversion button and the reported format error.
#pragma once

#include <string>
#include <string_view>

#include "byte_buffer.h"
#include "result_view.h"

namespace kaimoji_cli {

class DisplayText : public jconv::ResultView {
 public:
  void Clear() override { text_.Clear(); }
  void SetRedraw(bool) override {}
  void Append(std::string_view text) override { text_.Append(text); }
  void EnableEucButton(bool enable) override { euc_button_ = enable; }
  void ReportFormatError(std::string_view message) override { format_error_ = message; }

  ByteBuffer& text() { return text_; }
  // Whether a value stayed undecided between EUC-JP and Shift-JIS.
  bool euc_button() const { return euc_button_; }
  // The Shift-JIS message, or empty when none was reported.
  const std::string& format_error() const { return format_error_; }

 private:
  ByteBuffer text_;
  bool euc_button_ = false;
  std::string format_error_;
};

}  // namespace kaimoji_cli
