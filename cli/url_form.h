// URL-encoded form data (application/x-www-form-urlencoded), read the way
// the window reads it: the lines before the line holding the first "=" are
// left out, raw line breaks removed, fields split at "&" and each at its
// first "="; names and values lose their URL encoding. A field without "="
// ends the data. In a mail, the form data also ends at its first empty
// line; nothing but blank lines may follow it there.
#pragma once

#include <string_view>

#include "cli/form_fields.h"

namespace kaimoji_cli {

struct UrlFormText {
  std::string_view data;    // from the line holding the first "=" on
  bool text_after = false;  // other text came after the empty line that ended it
};

// The form data of a text: from the line with the first "=", with
// ends_at_empty_line up to the first empty line after it.
UrlFormText FindUrlForm(std::string_view text, bool ends_at_empty_line);

// Splits and decodes the form data.
FormFields ReadUrlForm(std::string_view data);
// The same into form, its room kept from message to message.
void ReadUrlForm(std::string_view data, FormFields& form);

}  // namespace kaimoji_cli
