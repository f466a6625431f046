#include "expected_text.h"

#include <iconv.h>

#include <stdexcept>

#include "form_decoder.h"
#include "jconv.h"
#include "run_program.h"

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
  jconv::DecodeFormMessage(message.substr(0, message.find('\0')), view);
  return view.text;
}

std::string EucConverted(const std::string& text) {
  std::string converted(text.size() + 1, '\0');
  jconv::EUC2ShiftJIS(text.c_str(), converted.data());
  return converted.c_str();
}

std::string Utf8(const std::string& shift_jis) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  std::string out(shift_jis.size() * 3 + 1, '\0');
  char* in = const_cast<char*>(shift_jis.data());
  std::size_t in_left = shift_jis.size();
  char* put = out.data();
  std::size_t out_left = out.size();
  const std::size_t done = iconv(cd, &in, &in_left, &put, &out_left);
  iconv_close(cd);
  if (done == static_cast<std::size_t>(-1)) throw std::runtime_error("not all characters");
  out.resize(out.size() - out_left);
  return out;
}

std::string Sample(const std::string& name) { return ReadFile(std::string(KAIMOJI_SAMPLES) + "/" + name); }

}  // namespace kaimoji_test
