// Form data of enctype="text/plain" (what mailto: forms send): one
// "name=value" per line, nothing encoded. A line without "=" continues the
// value before it (a multi-line text box), joined by CR LF. The lines before
// the first line with "=" are left out, and so are blank lines at the end.
// An "=" inside a JIS kanji run (between ESC $ and ESC () is a kanji byte,
// not a separator.
#pragma once

#include <string_view>

#include "cli/form_fields.h"

namespace kaimoji_cli {

FormFields ReadPlainForm(std::string_view text);
// The same into form, its room kept from message to message.
void ReadPlainForm(std::string_view text, FormFields& form);

// Where the first separator "=" of the line is, or npos.
std::size_t PlainSeparator(std::string_view line);

}  // namespace kaimoji_cli
