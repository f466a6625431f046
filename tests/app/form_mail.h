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

// Exactly `size` bytes of fields "0=<raw>&1=<raw>&...&10=<raw>&...", each name its
// own, the last value padded with "x" to the size; `shown` is what one raw
// value decodes to. With empty values the display text is over twice as
// long as the message.
FormMail ManyFieldsMail(std::size_t size, const std::string& raw = "", const std::string& shown = "");

}  // namespace app_test
