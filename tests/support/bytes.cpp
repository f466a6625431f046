/*
 * Turns readable notation into bytes and bytes back into hex or percent escapes. Hex and ToHex are
 * inverses for well-formed input, while Text mixes plain characters with names in braces.
 */
#include "tests/support/bytes.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace kaimoji_test {

std::string Text(const std::string& notation) {
  std::string out;
  for (size_t i = 0; i < notation.size(); ++i) {
    if (notation[i] != '{') {
      out += notation[i];
      continue;
    }
    const size_t close = notation.find('}', i);
    // An opening brace without its partner is an error in the test itself.
    if (close == std::string::npos) throw std::invalid_argument(notation);
    const std::string name = notation.substr(i + 1, close - i - 1);
    if (name == "CR") {
      out += '\r';
    } else if (name == "LF") {
      out += '\n';
    } else {
      // "82" is read in base 16 and becomes the single byte 82.
      out += static_cast<char>(std::stoi(name, nullptr, 16));
    }
    // Lands on the closing brace; the loop's increment steps past it.
    i = close;
  }
  return out;
}

std::string Hex(const std::string& hex) {
  std::istringstream in(hex);
  std::string out;
  unsigned value;
  while (in >> std::hex >> value) out += static_cast<char>(value);
  return out;
}

std::string ToHex(const std::string& bytes) {
  std::string out;
  char buf[4];
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02X", c);
    if (!out.empty()) out += ' ';
    out += buf;
  }
  return out;
}

std::string PercentEncoded(const std::string& bytes) {
  std::string encoded;
  for (const char byte : bytes) {
    char escape[4];
    // A percent sign, two digits and the NUL fill the buffer.
    std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned char>(byte));
    encoded += escape;
  }
  return encoded;
}

}  // namespace kaimoji_test
