// Form data quoted in a reply: "> " (also nested, "> > " or ">> ") in front
// of every line. The prefix is that of the line holding the first "=";
// the form data is that line and the ones after it that carry the same
// prefix, which they lose.
#pragma once

#include <string>
#include <string_view>

namespace kaimoji_cli {

// The prefix of a line: ">" marks, each with one blank after it if any.
std::string_view QuotePrefix(std::string_view line);

// The lines from the one holding the first "=" on, unquoted as above into
// storage; text without a quoted "=" line comes back as it is, uncopied.
std::string_view Unquoted(std::string_view text, std::string& storage);

}  // namespace kaimoji_cli
