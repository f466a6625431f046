// What kaimoji-decode writes: the result view's exact bytes, converted only
// when asked, with the code lines, the note and the format error on
// standard error in that order.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/bytes.h"
#include "tests/cli/expected_text.h"
#include "engine/form_decoder.h"
#include "tests/support/run_program.h"

using namespace kaimoji_test;

namespace {

const char* const kSamples[] = {"inquiry-jis.txt", "order-euc.txt", "feedback-sjis.txt", "broken-lines.txt"};

const std::string kNote =
    "kaimoji-decode: some values may be EUC-JP rather than Shift-JIS; --euc converts them\n";

std::string FormatErrorLine() {
  return "kaimoji-decode: " + Utf8(std::string(jconv::FormatErrorText())) + "\n";
}

TEST(DecodeOutput, SamplesGiveTheViewsBytesWhenNotOnATerminal) {
  for (const char* name : kSamples) {
    const std::string path = std::string(KAIMOJI_SAMPLES) + "/" + name;
    const std::string expected = DisplayedText(Sample(name));
    ASSERT_FALSE(expected.empty()) << name;
    for (const auto& args : {std::vector<std::string>{path}, {"--to", "sjis", path}, {"--to=auto", path}}) {
      const Outcome run = RunDecoder(args);
      EXPECT_EQ(run.status, 0) << name;
      EXPECT_EQ(ToHex(run.out), ToHex(expected)) << name;
    }
  }
}

TEST(DecodeOutput, AutoIsUtf8OnATerminalAndSjisCanBeForcedThere) {
#ifdef _WIN32
  GTEST_SKIP() << "no pseudo-terminals on Windows; a console needs a window of its own";
#endif
  const std::string message = Sample("inquiry-jis.txt");
  RunSetup setup;
  setup.stdin_bytes = message;
  setup.stdout_terminal = true;
  const Outcome automatic = RunDecoder({}, setup);
  EXPECT_EQ(automatic.status, 0);
  EXPECT_EQ(automatic.out, Utf8(DisplayedText(message)));
  const Outcome forced = RunDecoder({"--to", "sjis"}, setup);
  EXPECT_EQ(ToHex(forced.out), ToHex(DisplayedText(message)));
}

TEST(DecodeOutput, StandardInputAndDashReadTheSame) {
  const std::string message = Sample("feedback-sjis.txt");
  EXPECT_EQ(RunDecoder({}, message).out, DisplayedText(message));
  EXPECT_EQ(RunDecoder({"-"}, message).out, DisplayedText(message));
}

TEST(DecodeOutput, Utf8KeepsLineEndsAndConvertsEveryCharacter) {
  // The EUC-JP samples are all characters once --euc has converted them.
  for (const char* name : kSamples) {
    const std::string path = std::string(KAIMOJI_SAMPLES) + "/" + name;
    const Outcome run = RunDecoder({"--euc", "--to", "utf-8", path});
    EXPECT_EQ(run.status, 0) << name;
    EXPECT_EQ(run.out, Utf8(EucConverted(DisplayedText(Sample(name))))) << name;
    EXPECT_NE(run.out.find("\r\n\r\n"), std::string::npos) << name;
  }
}

TEST(DecodeOutput, Utf8GivesOneReplacementPerByteThatIsNoCharacter) {
  // 0x80 and 0xFF are no characters; 0x82 before CR is a lead byte without a partner.
  const Outcome run = RunDecoder({"--to", "utf-8"}, "a=%80%FF%82");
  EXPECT_EQ(ToHex(run.out), ToHex(Text("a:{CR}{LF}{EF}{BF}{BD}{EF}{BF}{BD}{EF}{BF}{BD}{CR}{LF}{CR}{LF}")));
}

TEST(DecodeOutput, TheTextEndsAtItsFirstNul) {
  const std::string message("a=1&b=2\0&c=3", 12);
  const Outcome run = RunDecoder({}, message);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "a:\r\n1\r\n\r\nb:\r\n2\r\n\r\n");
}

TEST(DecodeOutput, EucConvertsTheWholeTextAndSilencesTheNote) {
  const std::string message = Sample("order-euc.txt");
  const Outcome plain = RunDecoder({}, message);
  EXPECT_EQ(plain.err, kNote);
  const Outcome converted = RunDecoder({"--euc"}, message);
  EXPECT_EQ(converted.status, 0);
  EXPECT_EQ(ToHex(converted.out), ToHex(EucConverted(DisplayedText(message))));
  EXPECT_NE(converted.out, plain.out);
  EXPECT_EQ(converted.err, "");
}

// A text of many pieces: standard output gets it as it is made, -o FILE
// whole, the same bytes; --euc the conversion of the whole text. With
// --to utf-8 (the text holds bytes that are no character) the pieces on
// standard output give what the whole text converted at once gives.
TEST(DecodeOutput, LargeTextsComeOutTheSameStreamedOrWhole) {
  std::mt19937 random(3);
  static const char* const kBytes[] = {"%A4", "%A2", "%8E", "%B1", "%FE", "%E0", "A", "%41", "+"};
  std::string message;
  for (int field = 0; field < 60000; ++field) {
    message += field ? "&v=" : "v=";
    for (std::size_t n = random() % 40; n > 0; --n) message += kBytes[random() % std::size(kBytes)];
  }
  const std::string displayed = DisplayedText(message);
  ASSERT_GT(displayed.size(), std::size_t{1} << 20);  // pieces of 256 KiB
  ScratchDir dir;
  for (const bool euc : {false, true}) {
    for (const bool utf8 : {false, true}) {
      SCOPED_TRACE(euc ? "--euc" : "no --euc");
      SCOPED_TRACE(utf8 ? "--to utf-8" : "--to sjis");
      std::vector<std::string> args = {"--to", utf8 ? "utf-8" : "sjis"};
      if (euc) args.push_back("--euc");
      const Outcome streamed = RunDecoder(args, message);
      EXPECT_EQ(streamed.status, 0);
      args.insert(args.end(), {"-o", dir.Path("out.txt")});
      const Outcome whole = RunDecoder(args, message);
      EXPECT_EQ(whole.status, 0);
      const std::string written = dir.Read("out.txt");
      EXPECT_TRUE(streamed.out == written);
      if (!utf8) {
        EXPECT_TRUE(written == (euc ? EucConverted(displayed) : displayed));
      }
    }
  }
}

// A message that is one bad field reaches the output in pieces of 64 KiB;
// "x" puts every pair at an odd offset, so the pieces end inside pairs: in
// UTF-8 each pair is still one character.
TEST(DecodeOutput, Utf8OfPiecesThatEndInsidePairs) {
  std::string message = "x";
  for (int i = 0; i < 200000; ++i) message += "\x82\xA0";
  const Outcome run = RunDecoder({"--to", "utf-8"}, message);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out == Utf8(DisplayedText(message)));
}

TEST(DecodeOutput, CodeLinesThenTheNoteThenTheFormatError) {
  const Outcome run = RunDecoder({"--codes"}, "j=%1B%24B%24%22%1B%28B&e=%A4%A2&n=1&bad");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "field 1: 1 KC_JIS_NEW\n"
            "field 2: 6 KC_EUC_OR_SJIS\n"
            "field 3: 7 KC_NONE\n" +
                kNote + FormatErrorLine());
}

TEST(DecodeOutput, FormatErrorStillWritesThePartialText) {
  const Outcome run = RunDecoder({}, "x=1&junk\r\nmore");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "x:\r\n1\r\n\r\njunk\r\nmore");
  EXPECT_EQ(run.err, FormatErrorLine());
}

TEST(DecodeOutput, EmptyInputIsTheFormatError) {
  const Outcome run = RunDecoder({});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, FormatErrorLine());
}

}  // namespace
