// A result view that keeps the decoder's text in a string, for the
// benchmarks that time the decoder or convert what it shows.
#pragma once

#include <string>
#include <string_view>

#include "engine/result_view.h"

namespace kaimoji_bench {

class TextView : public jconv::ResultView {
 public:
  void Clear() override { text.clear(); }
  void SetRedraw(bool) override {}
  void Append(std::string_view appended) override { text.append(appended); }
  void EnableEucButton(bool) override {}
  void ReportFormatError(std::string_view) override {}
  std::string text;
};

}  // namespace kaimoji_bench
