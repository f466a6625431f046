// Windows has no glibc iconv: the expected UTF-8 comes from the program's
// own table, which the Linux tests hold to iconv (cp932_table_test.cpp).
#include <stdexcept>

#include "tests/cli/expected_text.h"
#include "cli/utf8_text.h"

namespace kaimoji_test {

std::string Utf8(const std::string& shift_jis) {
  std::string utf8(kaimoji_cli::Utf8FromShiftJis(shift_jis).view());
  if (utf8.find("\xEF\xBF\xBD") != std::string::npos) throw std::runtime_error("not all characters");
  return utf8;
}

}  // namespace kaimoji_test
