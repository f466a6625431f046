/*
 * Builds test messages together with the text the program should show for them. Both are grown
 * field by field in the same loop, so the expected text comes from the raw values and not from the
 * decoder under test.
 */
#include "tests/app/form_mail.h"

#include <cctype>
#include <cstdio>
#include <sstream>
#include <string_view>

#include "tests/support/app_test.h"

// Read below as a C string, so the bytes must end with a NUL.
extern const unsigned char form_fields_utf8[];

namespace app_test {
namespace {

// As browsers encode form values: letters, digits and "*-._" stay, a space
// becomes "+", every other byte "%XX".
std::string UrlEncode(std::string_view bytes) {
  std::string out;
  // The unsigned type matters twice: isalnum is undefined for negative values, and a signed byte
  // such as 0x8E would print as FFFFFF8E instead of "%8E".
  for (unsigned char c : bytes) {
    if (std::isalnum(c) || std::string_view("*-._").find(static_cast<char>(c)) != std::string_view::npos) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", c);
      out += escape;
    }
  }
  return out;
}

// 150 bytes at width 72 give lines of 72, 72 and 6 bytes, each ended by CRLF. A break may fall
// inside a "%XX" escape.
std::string BreakLines(const std::string& data, std::size_t width) {
  std::string out;
  for (std::size_t at = 0; at < data.size(); at += width) out += data.substr(at, width) + "\r\n";
  return out;
}

std::string Block(const std::string& name, const std::string& value) { return name + ":\r\n" + value + "\r\n\r\n"; }

}  // namespace

FormMail RealLookingMail(const char* encoding) {
  std::istringstream fields(reinterpret_cast<const char*>(form_fields_utf8));
  std::string data, display;
  for (std::string line; std::getline(fields, line);) {
    const std::size_t equals = line.find('=');
    const std::string name = line.substr(0, equals);
    const std::string value = line.substr(equals + 1);
    // The value is converted first and escaped after, so the escapes carry the bytes of the mail's
    // own kanji code. The display text is CP932 whatever that code is.
    data += (data.empty() ? "" : "&") + name + "=" + UrlEncode(Convert(value, "UTF-8", encoding));
    display += Block(name, Convert(value, "UTF-8", "CP932"));
  }
  const std::string headers =
      "From: www@example.jp\r\nTo: form@example.jp\r\nSubject: Form posted from WWW\r\n"
      "Content-Type: application/x-www-form-urlencoded\r\n\r\n";
  return {headers + BreakLines(data, 72), display};
}

namespace {

// The number in letters and digits: short names give a long display text.
std::string FieldName(int number) {
  static constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string name;
  // The loop body runs at least once, so 0 gives "0"; 61 gives "Z" and 62 gives "10".
  do {
    name.insert(name.begin(), kDigits[number % 62]);
    number /= 62;
  } while (number > 0);
  return name;
}

}  // namespace

FormMail ManyFieldsMail(std::size_t size, const std::string& raw, const std::string& shown) {
  FormMail mail;
  for (int number = 0;; ++number) {
    const std::string name = FieldName(number);
    const std::string field = (number == 0 ? "" : "&") + name + "=" + raw;
    // Room that one more field with a name of this length would take. When it no longer fits, the
    // current field becomes the last and its value takes the rest as padding: size 10 with empty
    // values gives "0=&1=&2=xx".
    const std::size_t next = 1 + name.size() + 1 + raw.size();
    if (mail.message.size() + field.size() + next > size) {
      const std::string padding(size - mail.message.size() - field.size(), 'x');
      mail.message += field + padding;
      mail.display += Block(name, shown + padding);
      return mail;
    }
    mail.message += field;
    mail.display += Block(name, shown);
  }
}

}  // namespace app_test
