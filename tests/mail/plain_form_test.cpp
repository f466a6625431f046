// enctype="text/plain" bodies, and telling them from URL-encoded ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "cli/form_kind.h"
#include "cli/one_code.h"
#include "cli/plain_form.h"
#include "cli/url_form.h"
#include "engine/jconv.h"

namespace kaimoji_cli {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Plain pairs can be compared with == and printed by the test library. A vector rather than a map
// keeps the order and the repeated names.
Fields Of(const FormFields& form) {
  Fields fields;
  for (const FormField& field : form.fields) fields.emplace_back(field.name, field.value);
  return fields;
}

// A line without "=" continues the value before it, joined by CRLF even where the input had a bare
// LF; before the first field it is dropped, like the greeting. Between the JIS escape sequences
// the byte "=" is half of a character, so it neither starts a field nor splits one.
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

// A line break alone does not settle the kind. In the third row the second line has no "=", so it
// is a folded URL value; in the fourth every line is a field of its own, which makes it plain.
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

// The kind told from the one walk that also notes the "&"s, held to the
// rules' own walks: line breaks at the end (surveyed without them), each
// byte of every kind at every place of forms around the walk's steps.
TEST(PlainForm, KindFromTheSurveyAsFromTheRules) {
  const auto surveyed = [](std::string_view data) {
    return KindOfSurveyedForm(data, SurveyUrlForm(WithoutTrailingLineBreaks(data)));
  };
  const char* const cases[] = {
      "a=1\nb=2\n",     "a=1\nb=2\n\r\r",  // a last line of "\r" is one without "="
      "a=1\nb=2\r\n\r", "a=1\r\n\r\n",  "a=1\nb=2&c=3\n\n", "\n\n", "", "a=\xE5\n", "a=1 \nb=2\n",
  };
  for (const std::string_view data : cases) EXPECT_EQ(surveyed(data), KindOfFormData(data)) << data;
  const char bytes[] = {'a', '&', '=', '\r', '\n', ' ', '\x1b', '\x80', '\xFF', '~', '%', '\0'};
  for (const std::size_t length : {1u, 15u, 16u, 17u, 31u, 32u, 33u, 47u, 48u, 63u, 64u, 65u, 80u, 97u}) {
    for (std::size_t at = 0; at < length; ++at) {
      for (const char c : bytes) {
        std::string data = "a=" + std::string(length, 'x') + "\nb=1";
        data[2 + at] = c;
        EXPECT_EQ(surveyed(data), KindOfFormData(data)) << data;
        const std::string_view trimmed = WithoutTrailingLineBreaks(data);
        FormFields form;
        ReadUrlForm(trimmed, SurveyUrlForm(trimmed), form);
        EXPECT_EQ(Of(form), Of(ReadUrlForm(data))) << data;
        EXPECT_EQ(form.bad_field, ReadUrlForm(data).bad_field) << data;
      }
    }
  }
}

// Fields count from 1 and a bad_field of 0 means none. Reading stops at the bad one: a=1&&b=2
// keeps a and reports field 2, and b is not read. Line breaks inside the data are skipped, so "b",
// CRLF, "=2" is the field b, and an encoded NUL becomes a space.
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

// The form's own walk undoes URL encoding as the engine's decoder does on
// each name and value alone: escapes cut short by the end of their part, by
// "&", in a name by "=", escapes of one digit or none, and zero bytes.
TEST(UrlForm, EscapesAsTheEngineDecodesEachPart) {
  const std::string parts[] = {"%",   "%4",  "%4z", "%zz", "%z",  "%00", "%0",  "%%41", "+%2B+", "%e5%B1",
                               "x%",  "x%A", "%Ag", "%gA", "%a0", "%F",  "%fF", "%20",  "%2",   std::string("%\0A", 3),
                               std::string("%4\0", 3), std::string("\0%", 2)};
  const auto engine = [](const std::string& part) {
    std::string out(part.size() + 32, '\0');
    out.resize(jconv::DecodeURL(part.data(), part.size(), out.data()));
    return out;
  };
  for (const std::string& name : parts) {
    for (const std::string& value : parts) {
      const std::string text = name + "=" + value + "&" + value + "=" + name + "=" + value;
      const Fields expected = {{engine(name), engine(value)}, {engine(value), engine(name + "=" + value)}};
      EXPECT_EQ(Of(ReadUrlForm(text)), expected) << text;
    }
    // Cut short by "&" and by the end of the data: the field without "=" ends the form.
    const FormFields cut = ReadUrlForm("a=" + name + "&" + name);
    EXPECT_EQ(Of(cut), (Fields{{"a", engine(name)}})) << name;
    EXPECT_EQ(cut.bad_field, 2u) << name;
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

// The walk notes where the first "&"s stand and looks for the later ones
// again: forms of fields on both sides of that count, with a value that
// holds "=", one that is empty, and line breaks that shift every "&" once
// they are taken out, each field as written; a form that ends in a field
// without "=" past the noted ones keeps the fields before it.
TEST(UrlForm, FieldsPastTheNotedAmpersands) {
  for (const std::size_t count : {1u, 2u, 63u, 64u, 65u, 66u, 130u}) {
    for (const bool breaks : {false, true}) {
      std::string text;
      Fields expected;
      for (std::size_t i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        if (i > 0) text += breaks && i % 7 == 0 ? "&\r\n" : "&";
        const std::string value = i % 5 == 0 ? "" : i % 5 == 1 ? "%E5%AD%97+" + n : i % 5 == 2 ? "a=" + n : n;
        text += "f" + n + "=" + value;
        expected.emplace_back("f" + n, i % 5 == 1 ? "\xE5\xAD\x97 " + n : value);
      }
      const FormFields form = ReadUrlForm(text);
      EXPECT_EQ(Of(form), expected) << count << " " << breaks;
      EXPECT_EQ(form.bad_field, 0u) << count << " " << breaks;
      const FormFields cut = ReadUrlForm(text + "&last");
      EXPECT_EQ(Of(cut), expected) << count << " " << breaks;
      EXPECT_EQ(cut.bad_field, count + 1) << count << " " << breaks;
    }
  }
}

// The walk that notes the "&"s takes the last bytes of a form (fewer than
// a step) as the last whole step, overlapping what it has seen: an "&" in
// each place of those bytes, in forms of every length around one and two
// steps, each noted once.
TEST(UrlForm, AnAmpersandInEachPlaceOfTheLastBytes) {
  for (std::size_t before = 0; before < 36; ++before) {
    for (std::size_t after = 0; after < 20; ++after) {
      const std::string first(before, 'x'), second(after, 'y');
      const std::string text = "a=" + first + "&b=" + second;
      EXPECT_EQ(Of(ReadUrlForm(text)), (Fields{{"a", first}, {"b", second}})) << text;
      const FormFields cut = ReadUrlForm(text + "&c");
      EXPECT_EQ(cut.bad_field, 3u) << text;
    }
  }
}

// A line break alone in any place of a form of any length up to a few
// steps, in a step of 32 bytes, of 16 or among the last bytes, is found and
// taken out.
TEST(UrlForm, ALineBreakInEachPlace) {
  for (std::size_t length = 1; length < 80; ++length) {
    for (std::size_t at = 0; at <= length; ++at) {
      for (const char* line_break : {"\n", "\r"}) {
        std::string text = "a=" + std::string(length, 'x') + "&b=1";
        text.insert(2 + at, line_break);
        EXPECT_EQ(Of(ReadUrlForm(text)), (Fields{{"a", std::string(length, 'x')}, {"b", "1"}})) << text;
      }
    }
  }
}

// A name the reader marks plain reads as 7-bit text without ESC or "&#",
// as a scan of it finds: names of each kind of byte in each place, short
// and past the 16 bytes the reader looks at once, coded or not.
TEST(UrlForm, APlainNameScansAsSevenBitText) {
  const std::string bytes[] = {"x", "\x80", "\xE5", "\x1b", "%41", "%E5", "+", "#", "\x7f"};
  for (const std::string& byte : bytes) {
    for (std::size_t at = 0; at < 20; ++at) {
      for (const std::size_t length : {at + 1, at + 3, std::size_t{24}}) {
        std::string name(std::max(length, at + 1), 'n');
        name.replace(at, 1, byte);
        const FormFields form = ReadUrlForm(name + "=v&" + name + "=" + std::string(20, 'w'));
        for (const FormField& field : form.fields) {
          if (!field.plain_name) continue;
          const ValueBytes scanned = ScanValue(field.name);
          EXPECT_FALSE(scanned.eight_bit || scanned.escape || scanned.reference) << name;
          EXPECT_TRUE(scanned.utf8 && scanned.euc && scanned.sjis) << name;
          EXPECT_EQ(field.name, name) << name;
        }
      }
    }
  }
}

// The last field's name, which leaves fewer than 16 bytes of the form from
// its start, is looked for among the form's last 16: names of each kind of
// byte and of each length after each length of form before them, with a
// value, with an "&" before any "=", and with no "=" at all; a name marked
// plain scans as 7-bit text.
TEST(UrlForm, TheLastNameInEachPlaceOfTheLastBytes) {
  const std::pair<std::string, std::string> bytes[] = {
      {"x", "x"}, {"\x80", "\x80"}, {"\x1b", "\x1b"}, {"%41", "A"}, {"+", " "}, {"#", "#"}};
  for (const auto& [byte, decoded] : bytes) {
    for (std::size_t before = 0; before < 24; ++before) {
      for (std::size_t length = 1; length < 9; ++length) {
        std::string name(length, 'n'), name_read(length, 'n');
        name.replace(length / 2, 1, byte);
        name_read.replace(length / 2, 1, decoded);
        const std::string first(before, 'x');
        const std::string head = "a=" + first + "&";
        const FormFields form = ReadUrlForm(head + name + "=v");
        EXPECT_EQ(Of(form), (Fields{{"a", first}, {name_read, "v"}})) << name;
        EXPECT_EQ(form.bad_field, 0u) << name;
        if (form.fields.size() == 2 && form.fields[1].plain_name) {
          const ValueBytes scanned = ScanValue(form.fields[1].name);
          EXPECT_FALSE(scanned.eight_bit || scanned.escape) << name;
          EXPECT_EQ(form.fields[1].name, name) << name;
        }
        for (const std::string& rest : {std::string(), std::string("&b=1")}) {
          const FormFields cut = ReadUrlForm(head + name + rest);
          EXPECT_EQ(Of(cut), (Fields{{"a", first}})) << name << rest;
          EXPECT_EQ(cut.bad_field, 2u) << name << rest;
        }
      }
    }
  }
}

// The data keeps the line break that ends its last line. text_after is set only if something other
// than line breaks follows the empty line, so a mail that merely ends in blank lines raises no
// note.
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

// The form found with its survey, where one survey of the line on tells
// where a form of one line ends, as the form found and then surveyed: forms
// of one line with every run of CRs and LFs after them, and forms of more
// lines, after text and before it, ended by an empty line or a blank one.
TEST(UrlForm, TheFormFoundWithItsSurveyAsFoundThenSurveyed) {
  std::vector<std::string> texts = {"", "no form", "\r\n", "=", "a=1&b=2", "x\na=1&b=2", "x\r\na=%41&b=+",
                                    "a=1\nb=2", "a=1\r\nb=2\r\n\r\nc", "a=1\n \nrest", "a=1\n\t\n",
                                    "a=1\rb=2", "intro\n\na=1&b=2\n\n-- \nTaro\n"};
  const std::string ends[] = {"", "\n", "\r", "\r\n", "\n\n", "\r\n\r\n", "\r\r", "\n\r", "\n\r\n", "\r\n\n\n"};
  for (const std::string& head : {std::string(), std::string("Dear\n"), std::string("a b\r\n")}) {
    for (const std::string& form : {std::string("a=1"), std::string("name=%E5%B1%B1&kana=x+y&a=1&b=&=c"),
                                    std::string(40, 'n') + "=" + std::string(40, 'v') + "&k=v"}) {
      for (const std::string& end : ends) texts.push_back(head + form + end);
    }
  }
  for (const std::string& text : texts) {
    const UrlFormText url = FindUrlForm(text, true);
    SurveyedUrlForm found;
    found.survey.ampersands = 99;  // what a form before left
    found.survey.line_breaks = true;
    FindSurveyedUrlForm(text, found);
    ASSERT_EQ(found.url.data.data(), url.data.data()) << testing::PrintToString(text);
    ASSERT_EQ(found.url.data.size(), url.data.size()) << testing::PrintToString(text);
    EXPECT_EQ(found.url.text_after, url.text_after) << testing::PrintToString(text);
    if (url.data.empty()) continue;
    const UrlFormSurvey survey = SurveyUrlForm(WithoutTrailingLineBreaks(url.data));
    EXPECT_EQ(found.survey.ampersands, survey.ampersands) << testing::PrintToString(text);
    EXPECT_EQ(found.survey.line_breaks, survey.line_breaks) << testing::PrintToString(text);
    EXPECT_EQ(found.survey.url_safe, survey.url_safe) << testing::PrintToString(text);
    for (std::size_t i = 0; i < std::min(survey.ampersands, UrlFormSurvey::kNoted); ++i) {
      EXPECT_EQ(found.survey.ampersand_at[i], survey.ampersand_at[i]) << testing::PrintToString(text);
    }
  }
}

}  // namespace
}  // namespace kaimoji_cli
