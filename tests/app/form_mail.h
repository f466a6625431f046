// Form mails as browsers and mail systems send them, with the display text
// Kaimoji is to show for each.
#pragma once

#include <cstddef>
#include <string>

namespace app_test {

struct FormMail {
  std::string message;  // the mail body as it arrives
  std::string display;  // the edit box's text after decoding it
};

// Mail headers, then the fields of form_fields.txt URL-encoded with their
// values in one kanji code ("ISO-2022-JP", "EUC-JP" or "CP932"), the data
// broken into lines of 72 bytes as mail systems do.
FormMail RealLookingMail(const char* encoding);

// Exactly `size` bytes of fields "f1=<raw>&f2=<raw>&...", the last value
// padded with "x" to the size; `shown` is what one raw value decodes to.
FormMail ManyFieldsMail(std::size_t size, const std::string& raw = "1", const std::string& shown = "1");

}  // namespace app_test
