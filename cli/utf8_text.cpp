#include "utf8_text.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace kaimoji_cli {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

class Converter {
 public:
  Converter() : cd_(iconv_open("UTF-8", "CP932")) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv has no CP932 table");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  std::string Convert(std::string_view text) {
    // A two-byte character takes at most three bytes in UTF-8, a single byte three too.
    std::string out(text.size() * 3 / 2 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t in_left = text.size();
    std::size_t used = 0;
    while (in_left > 0) {
      char* put = out.data() + used;
      std::size_t out_left = out.size() - used;
      const std::size_t done = iconv(cd_, &in, &in_left, &put, &out_left);
      used = out.size() - out_left;
      if (done != static_cast<std::size_t>(-1)) break;
      if (errno == E2BIG) {
        out.resize(out.size() * 2);
      } else {  // EILSEQ or EINVAL: this byte starts no character
        if (out.size() - used < kReplacement.size()) out.resize(out.size() * 2);
        out.replace(used, kReplacement.size(), kReplacement);
        used += kReplacement.size();
        ++in;
        --in_left;
      }
    }
    out.resize(used);
    return out;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::string Utf8FromShiftJis(std::string_view text) { return Converter().Convert(text); }

}  // namespace kaimoji_cli
