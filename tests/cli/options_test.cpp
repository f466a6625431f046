// The command line: usage errors give status 2 and say what was wrong;
// --help and --version answer on standard output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_program.h"

using kaimoji_test::Outcome;
using kaimoji_test::RunDecoder;

namespace {

// One faulty command line and the words that its complaint must contain.
struct UsageCase {
  std::vector<std::string> args;
  const char* message;  // part of what standard error says
};

TEST(Options, UsageErrors) {
  // The cases keep a missing value apart from an empty one ("-o" last, and "-o" with ""), try a
  // bad --to value in both spellings, and show with --eucx that an option must match whole, not by
  // its beginning.
  const UsageCase cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--to"}, "--to needs a value"},
      {{"--to", "latin1"}, "--to takes auto, sjis or utf-8, not 'latin1'"},
      {{"--to=shift_jis"}, "not 'shift_jis'"},
      {{"-o"}, "-o needs a value"},
      {{"-o", ""}, "-o needs a file name"},
      {{"a.txt", "b.txt"}, "only one FILE"},
      {{"--eucx"}, "unknown option '--eucx'"},
  };
  for (const UsageCase& c : cases) {
    // The input is a good form, so status 2 and the empty output can only come from the arguments.
    const Outcome run = RunDecoder(c.args, "a=1");
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--help"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << c.message;
  }
}

TEST(Options, HelpNamesEveryOption) {
  const Outcome run = RunDecoder({"--help"});
  EXPECT_EQ(run.status, 0);
  // rfind with position 0 looks only at the start, so 0 means that the help begins with exactly
  // this usage line.
  EXPECT_EQ(run.out.rfind("Usage: kaimoji-decode [--euc] [--codes] [--to auto|sjis|utf-8] [-o OUT] [FILE]\n", 0), 0u);
  for (const char* option : {"--euc", "--codes", "--to", "-o OUT", "--version", "Exit status"}) {
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(run.err, "");
}

TEST(Options, Version) {
  const Outcome run = RunDecoder({"--version"});
  EXPECT_EQ(run.status, 0);
  // The whole output is compared, so nothing may follow the version but one line end.
  EXPECT_EQ(run.out, std::string("kaimoji-decode ") + KAIMOJI_VERSION + "\n");
}

TEST(Options, OptionsMayFollowTheFileAndDashDashEndsThem) {
  kaimoji_test::ScratchDir dir;
  dir.Write("mail.txt", "a=1");
  EXPECT_EQ(RunDecoder({dir.Path("mail.txt"), "--to=sjis"}).out, "a:\r\n1\r\n\r\n");
  // After "--" the word --euc is a file name; the complaint that it cannot be opened proves it was
  // not taken as the option. This counts on no file of that name in the working directory.
  const Outcome after_dash_dash = RunDecoder({"--", "--euc"});
  EXPECT_EQ(after_dash_dash.status, 2);
  EXPECT_NE(after_dash_dash.err.find("cannot open '--euc'"), std::string::npos) << after_dash_dash.err;
}

}  // namespace
