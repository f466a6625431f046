// enctype="text/plain" bodies, and telling them from URL-encoded ones.
#include <gtest/gtest.h>

#include <cctype>

#include "cli/form_kind.h"
#include "cli/plain_form.h"
#include "cli/url_form.h"

namespace kaimoji_cli {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

Fields Of(const FormFields& form) {
  Fields fields;
  for (const FormField& field : form.fields) fields.emplace_back(field.name, field.value);
  return fields;
}

TEST(PlainForm, Table) {
  const std::pair<std::string, Fields> cases[] = {
      {"a=1\r\nb=2\r\n", {{"a", "1"}, {"b", "2"}}},
      {"a=x & y=z\r\n", {{"a", "x & y=z"}}},                                  // "&" and "=" inside a value
      {"msg=one\r\ntwo & three\r\nb=2", {{"msg", "one\r\ntwo & three"}, {"b", "2"}}},
      {"msg=one\n\nthree\n\n\n", {{"msg", "one\r\n\r\nthree"}}},               // blank lines inside kept, at the end not
      {"greeting\r\na=%41+b", {{"a", "%41+b"}}},                              // nothing decoded
      {"j=\x1b$B;3=(\x1b(B\r\n", {{"j", "\x1b$B;3=(\x1b(B"}}},                // "=" in a JIS run
      {"j=\x1b$B;3\x1b(B\r\n\x1b$B=(\x1b(B", {{"j", "\x1b$B;3\x1b(B\r\n\x1b$B=(\x1b(B"}}},
  };
  for (const auto& [in, fields] : cases) EXPECT_EQ(Of(ReadPlainForm(in)), fields) << in;
}

TEST(PlainForm, KindTable) {
  const std::pair<const char*, FormKind> cases[] = {
      {"a=%E5%B1&b=2", FormKind::Url},
      {"a=%E5%B1&b=2%0D%0A\r\n&c=1", FormKind::Url},       // folded
      {"name=%E5%B1%B1\r\n%E5%B1%B1", FormKind::Url},      // one field, folded
      {"a=1\r\nb=2\r\n", FormKind::Plain},                 // one field a line, no "&"
      {"a=x y\r\n", FormKind::Plain},                      // a raw space
      {"a=\xE5\xB1\xB1", FormKind::Plain},                 // raw 8-bit
      {"a=\x1b$B;3\x1b(B", FormKind::Plain},
  };
  for (const auto& [data, kind] : cases) EXPECT_EQ(KindOfFormData(data), kind) << data;
}

// Every byte, at the start, the end and the middle of each size of block the
// test takes at once, and in the tail after them: only the bytes of URL
// encoding keep the data URL-encoded.
TEST(PlainForm, EachByteInEachPlaceOfALongForm) {
  const std::string safe = "*-._%+&=\r\n";
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    const bool url_safe = std::isalnum(byte) != 0 || safe.find(c) != std::string::npos;
    // 90 bytes: two blocks of 32, one of 16, then ten one by one.
    for (const std::size_t at : {0u, 15u, 16u, 29u, 30u, 45u, 61u, 62u, 70u, 77u, 78u, 83u}) {
      std::string data = "a=" + std::string(84, 'x') + "&b=1";
      data[at + 2] = c;
      EXPECT_EQ(KindOfFormData(data), url_safe ? FormKind::Url : FormKind::Plain) << byte << " at " << at;
    }
  }
}

TEST(UrlForm, Table) {
  const struct {
    std::string text;
    Fields fields;
    std::size_t bad_field;
  } cases[] = {
      {"intro\r\na=%E5%B1+x&b%20c=2", {{"a", "\xE5\xB1 x"}, {"b c", "2"}}, 0},
      {"a=1&b\r\n=2", {{"a", "1"}, {"b", "2"}}, 0},
      {"a=1&&b=2", {{"a", "1"}}, 2},
      {"a=1&", {{"a", "1"}}, 2},
      {"a=%00", {{"a", " "}}, 0},
  };
  for (const auto& c : cases) {
    const FormFields form = ReadUrlForm(FindUrlForm(c.text, false).data);
    EXPECT_EQ(Of(form), c.fields) << c.text;
    EXPECT_EQ(form.bad_field, c.bad_field) << c.text;
  }
}

// Names and values are decoded into room sized by the count of "&": a form
// of fields made only of "&" and "=" makes that count the whole of the room,
// and thousands of them go past what one counting step can hold.
TEST(UrlForm, EveryFieldOfALongFormOfEmptyFields) {
  for (const std::size_t fields : {1u, 16u, 20000u}) {
    std::string text = "=";
    for (std::size_t i = 1; i < fields; ++i) text += "&=";
    const FormFields form = ReadUrlForm(text);
    EXPECT_EQ(form.fields.size(), fields);
    EXPECT_EQ(form.bad_field, 0u);
  }
}

TEST(UrlForm, InAMailTheFormEndsAtAnEmptyLine) {
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"a=1&b=2\r\n\r\n", "a=1&b=2\r\n", false},
      {"a=1\n\n-- \nTaro\n", "a=1\n", true},
      {"a=1", "a=1", false},
  };
  for (const auto& [text, data, after] : cases) {
    const UrlFormText form = FindUrlForm(text, true);
    EXPECT_EQ(form.data, data) << text;
    EXPECT_EQ(form.text_after, after) << text;
  }
}

}  // namespace
}  // namespace kaimoji_cli
