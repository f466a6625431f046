// --ncr: the numeric character references "&#N;" and "&#xH;" that browsers
// send for characters the form's charset lacks become those characters.
// A reference to no character (0, a surrogate, past U+10FFFF, or one the
// output code cannot hold) and every other "&" stay as they are.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kaimoji_cli {

// Appends the character's bytes in the output code to out, or returns false.
using CharEncoder = std::function<bool(char32_t, std::string& out)>;

std::string ResolveCharRefs(std::string_view text, const CharEncoder& encode);
// The same, appended to out.
void AppendResolvingCharRefs(std::string& out, std::string_view text, const CharEncoder& encode);

// Encodes to UTF-8; every character fits.
bool AppendUtf8(char32_t code_point, std::string& out);

// ResolveCharRefs with AppendUtf8 over text's size bytes, written over
// them: a reference is never shorter than its character's UTF-8, so the
// result fits where the text was. Returns its length.
std::size_t ResolveUtf8CharRefsInPlace(char* text, std::size_t size);

}  // namespace kaimoji_cli
