// A result view that keeps its text and button state like the window does
// and logs every operation, for checking what the decoder asks of a view.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/result_view.h"

namespace kaimoji_test {

class RecordingView : public jconv::ResultView {
 public:
  void Clear() override;
  void SetRedraw(bool on) override;
  void Append(std::string_view text) override;
  void EnableEucButton(bool enable) override;
  void ReportFormatError(std::string_view message) override;

  std::string text;
  bool redraw = true;
  bool euc_button = false;
  std::vector<std::string> errors;
  // One entry per operation: "clear", "redraw off", "append <text>", ...
  std::vector<std::string> log;
};

}  // namespace kaimoji_test
