// What kaimoji-decode should write, worked out in-process from the engine.
#pragma once

#include <string>

namespace kaimoji_test {

// The bytes the window's result view holds after decoding message.
std::string DisplayedText(const std::string& message);

// What "EUC to SJIS" makes of a text.
std::string EucConverted(const std::string& text);

// Code page 932 to UTF-8 by glibc iconv, for texts that are all characters.
std::string Utf8(const std::string& shift_jis);

std::string Sample(const std::string& name);

}  // namespace kaimoji_test
