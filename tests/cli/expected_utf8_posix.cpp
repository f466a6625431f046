// Linux: the expected UTF-8 is glibc iconv's, which the program's table was made from.
#include <iconv.h>

#include <stdexcept>

#include "tests/cli/expected_text.h"

namespace kaimoji_test {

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

}  // namespace kaimoji_test
