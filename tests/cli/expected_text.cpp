/*
 * Works out what the decoder should print by running the engine itself in the test process: a view
 * that only gathers text receives the decoded form, and the EUC conversion is applied to a
 * finished text.
 */
#include "tests/cli/expected_text.h"

#include "engine/form_decoder.h"
#include "engine/jconv.h"
#include "tests/support/run_program.h"

namespace kaimoji_test {
namespace {

class TextView : public jconv::ResultView {
 public:
  void Clear() override { text.clear(); }
  void SetRedraw(bool) override {}
  void Append(std::string_view appended) override { text += appended; }
  void EnableEucButton(bool) override {}
  void ReportFormatError(std::string_view) override {}
  std::string text;
};

}  // namespace

std::string DisplayedText(const std::string& message) {
  TextView view;
  // Without a NUL, find gives npos and substr keeps the whole message; "a=1\0b" is decoded as
  // "a=1".
  jconv::DecodeFormMessage(message.substr(0, message.find('\0')), view);
  return view.text;
}

std::string EucConverted(const std::string& text) {
  std::string converted(text.size() + 1, '\0');
  jconv::EUC2ShiftJIS(text.c_str(), converted.data());
  // Going through c_str() ends the result at the first NUL, dropping buffer room the conversion
  // left unused.
  return converted.c_str();
}

std::string Sample(const std::string& name) { return ReadFile(std::string(KAIMOJI_SAMPLES) + "/" + name); }

}  // namespace kaimoji_test
