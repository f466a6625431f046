// Which of the two enctypes a body's form data has. URL-encoded data holds
// only what a browser's URL encoder leaves (letters, digits, "*-._%+&=")
// and line breaks where a mail program folded it; text/plain data holds
// anything, one field a line. URL-safe data without "&" in which every line
// has an "=" is text/plain too (one short field a line).
#pragma once

#include <string_view>

namespace kaimoji_cli {

enum class FormKind { Url, Plain };

FormKind KindOfFormData(std::string_view data);

// The same from what one walk over the data found: whether every byte is
// URL-safe and whether an "&" is among them (the URL form's survey finds
// both as it notes the "&"s). The rules live here; the form above asks
// them with its own walks.
FormKind KindOfFormData(std::string_view data, bool url_safe, bool has_ampersand);

}  // namespace kaimoji_cli
