/*
 * Gives the tests their sample mails, messages of an exact size and the text the edit box should
 * show, which comes from running the engine's DecodeFormMessage against a view that merely
 * collects the appended bytes.
 */
#include "tests/win32/expected_display.h"

#include <cstddef>

#include "engine/form_decoder.h"

extern const unsigned char sample_jis[];
extern const std::size_t sample_jis_size;
extern const unsigned char sample_euc[];
extern const std::size_t sample_euc_size;
extern const unsigned char sample_sjis[];
extern const std::size_t sample_sjis_size;

namespace win32_test {
namespace {

class TextView : public jconv::ResultView {
 public:
  std::string text;

 private:
  void Clear() override { text.clear(); }
  void SetRedraw(bool) override {}
  void Append(std::string_view bytes) override { text += bytes; }
  void EnableEucButton(bool) override {}
  void ReportFormatError(std::string_view) override {}
};

std::string Bytes(const unsigned char* data, std::size_t size) { return {reinterpret_cast<const char*>(data), size}; }

}  // namespace

std::string ExpectedDisplay(const std::string& message) {
  TextView view;
  jconv::DecodeFormMessage(message, view);
  return view.text;
}

std::string JisMail() { return Bytes(sample_jis, sample_jis_size); }
std::string EucMail() { return Bytes(sample_euc, sample_euc_size); }
std::string ShiftJisMail() { return Bytes(sample_sjis, sample_sjis_size); }

std::string FieldsOfSize(std::size_t size) {
  // `size` must be at least 3, the length of the first field. For 10, the loop stops at 7 bytes
  // and three x's follow, giving "a=b&a=bxxx"; 32767 is 3 + 4 * 8191, so it needs no padding.
  std::string message = "a=b";
  while (message.size() + 4 <= size) message += "&a=b";
  message.append(size - message.size(), 'x');
  return message;
}

}  // namespace win32_test
