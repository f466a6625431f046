// Test notation for byte strings, as the conversion tables write them.
#pragma once

#include <string>

namespace kaimoji_test {

// "a{CR}{LF}b{82}" -> the bytes a 0D 0A b 82. {xx} is one byte in hex.
std::string Text(const std::string& notation);

// "1B 24 42" -> the bytes 1B 24 42; the empty string is the empty text.
std::string Hex(const std::string& hex);

// The bytes as "1B 24 42", for readable failure messages.
std::string ToHex(const std::string& bytes);

// Every byte as a %XX escape, as a form would send it.
std::string PercentEncoded(const std::string& bytes);

}  // namespace kaimoji_test
