// The decoder's cases as one table: message in, display bytes, button state
// and whether the format error was reported out.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/bytes.h"
#include "engine/form_decoder.h"
#include "engine/jconv.h"
#include "tests/decoder/recording_view.h"

using kaimoji_test::RecordingView;
using kaimoji_test::Text;
using kaimoji_test::ToHex;

namespace {

struct Case {
  const char* message;
  std::vector<std::pair<const char*, const char*>> blocks;  // (name, shown value)
  const char* tail;  // what follows the blocks: the bad field of an error end
  bool button;
  bool error;
};

const Case kCases[] = {
    {"name=value", {{"name", "value"}}, "", false, false},
    {"Subject: test{CR}{LF}From: x{CR}{LF}{CR}{LF}name=value&b=2",
     {{"name", "value"}, {"b", "2"}}, "", false, false},
    {"abc name=value", {{"abc name", "value"}}, "", false, false},
    {"a=b=z", {{"a", "b=z"}}, "", false, false},
    {"=x&y=", {{"", "x"}, {"y", ""}}, "", false, false},
    {"a=%0D%0Ab+z", {{"a", "{CR}{LF}b z"}}, "", false, false},
    {"a=1{CR}{LF}", {{"a", "1"}}, "", false, false},
    {"a=1&n{CR}{LF}m=2", {{"a", "1"}, {"nm", "2"}}, "", false, false},
    {"%41=1", {{"%41", "1"}}, "", false, false},
    {"a=1&&b=2", {{"a", "1"}}, "", false, true},
    {"a=1&", {{"a", "1"}}, "", false, true},
    {"novalue", {}, "novalue", false, true},
    {"", {}, "", false, true},
    {"p&q=1", {}, "p", false, true},
    {"x=1&junk{CR}{LF}more", {{"x", "1"}}, "junk{CR}{LF}more", false, true},
    {"a=1{CR}{LF}--{CR}{LF}Taro", {{"a", "1--Taro"}}, "", false, false},
    {"e=%A4%A2&k=%BB%FA", {{"e", "{A4}{A2}"}, {"k", "{8E}{9A}"}}, "", true, false},
    {"j=%1B%24B%24%22%1B%28B", {{"j", "{82}{A0}"}}, "", false, false},
    {"a={82}&b=2", {{"a", "{82}&b=2"}}, "", false, false},
    {"a={82}{CR}&b=2", {{"a", "{82}{CR}"}, {"b", "2"}}, "", false, false},
    {"a={82}{CR}{LF}X", {{"a", "{82}X"}}, "", false, false},
    // A line break right after a lead byte is no line end, nor a break in the name.
    {"A{82}{LF}name=v", {{"A{82}{LF}name", "v"}}, "", false, false},
    // The "=" right after a lead byte is not found; a lead byte at the end stands alone.
    {"x{82}=1", {}, "x{82}=1", false, true},
    {"a=1&{82}", {{"a", "1"}}, "{82}", false, true},
    // A zero byte made by the JIS pair arithmetic ends the shown value.
    {"j=%1B%24B%24%22%9F%21", {{"j", "{82}{A0}"}}, "", false, false},
    // Old JIS and decided EUC-JP are converted.
    {"o=%1B%24@%24%22&u=%B0%A1%A4%F3", {{"o", "{82}{A0}"}, {"u", "{88}{9F}{82}{F1}"}}, "", false, false},
    // Code 6 enables the button for good, even when a later value is Shift-JIS.
    {"a=%A4%A2&s=%82%A0", {{"a", "{A4}{A2}"}, {"s", "{82}{A0}"}}, "", true, false},
    // Lines before the first field, then an error after it.
    {"From: a{LF}x=1&oops", {{"x", "1"}}, "oops", false, true},
};

std::string Display(const Case& c) {
  std::string display;
  for (const auto& [name, value] : c.blocks) {
    display += Text(name) + ":\r\n" + Text(value) + "\r\n\r\n";
  }
  return display + Text(c.tail);
}

TEST(DecodeFormMessage, Table) {
  for (const Case& c : kCases) {
    RecordingView view;
    const jconv::DecodeResult result = jconv::DecodeFormMessage(Text(c.message), view);
    EXPECT_EQ(ToHex(view.text), ToHex(Display(c))) << "message " << c.message;
    EXPECT_EQ(view.euc_button, c.button) << "message " << c.message;
    EXPECT_EQ(view.errors.size(), c.error ? 1u : 0u) << "message " << c.message;
    EXPECT_EQ(result, c.error ? jconv::DecodeResult::FormatError : jconv::DecodeResult::Decoded)
        << "message " << c.message;
    EXPECT_TRUE(view.redraw) << "message " << c.message;
  }
}

TEST(DecodeFormMessage, FormatErrorIsTheShiftJisText) {
  RecordingView view;
  jconv::DecodeFormMessage("novalue", view);
  ASSERT_EQ(view.errors.size(), 1u);
  EXPECT_EQ(ToHex(view.errors[0]),
            "55 52 4C 8C 60 8E AE 82 CC 83 66 81 5B 83 5E 82 C5 82 CD 82 A0 82 E8 82 DC 82 B9 82 F1");
}

TEST(DecodeFormMessage, EveryRunStartsWithTheButtonDisabled) {
  RecordingView view;
  jconv::DecodeFormMessage("e=%A4%A2", view);
  ASSERT_TRUE(view.euc_button);
  jconv::DecodeFormMessage("a=1", view);
  EXPECT_FALSE(view.euc_button);
  EXPECT_EQ(view.text, "a:\r\n1\r\n\r\n");
}

class CodeLog : public jconv::CodeObserver {
 public:
  void OnValueCode(std::size_t field, int code) override { seen.emplace_back(field, code); }
  std::vector<std::pair<std::size_t, int>> seen;
};

TEST(DecodeFormMessage, ObserverLearnsEachValuesCodeInFieldOrder) {
  RecordingView view;
  CodeLog codes;
  jconv::DecodeFormMessage(Text("j=%1B%24B%24%22&e=%A4%A2&s=%82%A0&n=1&bad"), view,
                           std::pmr::get_default_resource(), &codes);
  const std::vector<std::pair<std::size_t, int>> expected = {
      {1, jconv::KC_JIS_NEW}, {2, jconv::KC_EUC_OR_SJIS}, {3, jconv::KC_SJIS}, {4, jconv::KC_NONE}};
  EXPECT_EQ(codes.seen, expected);
}

}  // namespace
