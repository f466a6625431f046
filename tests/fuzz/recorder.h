// A result view and code observer that keeps the view's text and button
// state as the window does and records every operation, for checking what
// the form message decoder asks of its view.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/form_decoder.h"
#include "engine/result_view.h"

namespace kaimoji_fuzz {

class Recorder : public jconv::ResultView, public jconv::CodeObserver {
 public:
  enum class Op { Clear, RedrawOff, RedrawOn, Append, ButtonOff, ButtonOn, FormatError };

  void Clear() override;
  void SetRedraw(bool on) override;
  void Append(std::string_view text) override;
  void EnableEucButton(bool enable) override;
  void ReportFormatError(std::string_view message) override;
  void OnValueCode(std::size_t field, int code) override;

  std::vector<Op> ops;
  std::string text;
  bool redraw = true;
  bool button = false;
  std::vector<std::string> errors;
  std::vector<int> codes;  // one per value, in field order
  bool fields_in_order = true;  // OnValueCode came for fields 1, 2, 3, ...
};

}  // namespace kaimoji_fuzz
