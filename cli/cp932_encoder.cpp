#include "cp932_encoder.h"

#include <algorithm>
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
  std::string out;
  out.reserve(text.size() + 16);
  // glibc converts through an inner step that, on a character CP932 lacks,
  // starts over from there on everything after it; pieces of a few hundred
  // bytes keep that linear. A piece ends on a character's first byte.
  constexpr std::size_t kPiece = 512;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = std::min(text.size(), at + kPiece);
    while (end < text.size() && end > at + 1 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    AppendPiece(text.substr(at, end - at), out);
    at = end;
  }
  return out;
}

void Cp932Encoder::AppendPiece(std::string_view piece, std::string& out) {
  const std::size_t start = out.size();
  out.resize(start + 2 * piece.size() + 16);
  char* in = const_cast<char*>(piece.data());
  std::size_t in_left = piece.size();
  std::size_t used = start;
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
    const std::string reference = c.valid ? "&#" + std::to_string(static_cast<std::uint32_t>(c.code_point)) + ";" : "?";
    ++lacking_;
    if (out.size() - used < reference.size()) out.resize(2 * out.size() + reference.size());
    reference.copy(out.data() + used, reference.size());
    used += reference.size();
    in += c.length;
    in_left -= c.length;
  }
  out.resize(used);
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
