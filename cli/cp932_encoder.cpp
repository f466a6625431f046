#include "cp932_encoder.h"

#include <cerrno>
#include <cstdint>
#include <stdexcept>

#include "char_refs.h"

namespace kaimoji_cli {
namespace {

// The code point of the UTF-8 character at text[0] and its length; length
// 1 and no code point for a byte that starts none.
struct Utf8Char {
  char32_t code_point = 0;
  std::size_t length = 1;
  bool valid = false;
};

Utf8Char FirstChar(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (length == 1 || length > text.size()) return {};
  char32_t c = lead & (0x3F >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return {};
    c = (c << 6) | (next & 0x3F);
  }
  return {c, length, true};
}

}  // namespace

Cp932Encoder::Cp932Encoder() : cd_(iconv_open("CP932", "UTF-8")) {
  if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv has no CP932 table");
}

Cp932Encoder::~Cp932Encoder() { iconv_close(cd_); }

std::string Cp932Encoder::FromUtf8(std::string_view text) {
  std::string out(text.size() + 16, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  std::size_t used = 0;
  iconv(cd_, nullptr, nullptr, nullptr, nullptr);
  while (in_left > 0) {
    char* put = out.data() + used;
    std::size_t out_left = out.size() - used;
    const std::size_t done = iconv(cd_, &in, &in_left, &put, &out_left);
    used = out.size() - out_left;
    if (done != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    const Utf8Char c = FirstChar({in, in_left});
    out.resize(used);
    if (c.valid) {
      out += "&#" + std::to_string(static_cast<std::uint32_t>(c.code_point)) + ";";
      ++lacking_;
    } else {
      out += "?";
      ++lacking_;
    }
    in += c.length;
    in_left -= c.length;
    used = out.size();
    out.resize(used + in_left * 2 + 16);
  }
  out.resize(used);
  return out;
}

bool Cp932Encoder::Append(char32_t code_point, std::string& out) {
  std::string utf8;
  AppendUtf8(code_point, utf8);
  char buffer[8];
  char* in = utf8.data();
  std::size_t in_left = utf8.size();
  char* put = buffer;
  std::size_t out_left = sizeof buffer;
  iconv(cd_, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd_, &in, &in_left, &put, &out_left) == static_cast<std::size_t>(-1)) return false;
  out.append(buffer, sizeof buffer - out_left);
  return true;
}

}  // namespace kaimoji_cli
