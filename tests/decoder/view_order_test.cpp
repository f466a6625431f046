// The order in which the decoder works the view: clear before suspending,
// the button disabled before the first append, redrawing resumed after the
// last, the format error reported last of all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/form_decoder.h"
#include "tests/decoder/recording_view.h"

using kaimoji_test::RecordingView;

namespace {

TEST(DecoderViewOrder, NormalRun) {
  RecordingView view;
  jconv::DecodeFormMessage("Subject: x\r\nn=1&e=%A4%A2", view);
  const std::vector<std::string> expected = {
      "clear",          "redraw off",  "button off",          "append n:\r\n",
      "append 1\r\n\r\n", "append e:\r\n", "button on", "append \xA4\xA2\r\n\r\n",
      "redraw on",
  };
  EXPECT_EQ(view.log, expected);
}

TEST(DecoderViewOrder, ErrorRun) {
  RecordingView view;
  jconv::DecodeFormMessage("a=1&junk\r\n", view);
  const std::vector<std::string> expected = {
      "clear",         "redraw off",       "button off", "append a:\r\n",
      "append 1\r\n\r\n", "append junk\r\n", "redraw on",  "error",
  };
  EXPECT_EQ(view.log, expected);
}

TEST(DecoderViewOrder, MessageWithoutAnyField) {
  RecordingView view;
  jconv::DecodeFormMessage("", view);
  const std::vector<std::string> expected = {"clear",     "redraw off", "button off", "append ",
                                             "redraw on", "error"};
  EXPECT_EQ(view.log, expected);
}

}  // namespace
