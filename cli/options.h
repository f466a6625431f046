// The command line of kaimoji-decode:
//   kaimoji-decode [--euc] [--codes] [--to auto|sjis|utf-8] [-o OUT] [FILE]
#pragma once

#include <stdexcept>
#include <string>

namespace kaimoji_cli {

enum class Encoding { Auto, ShiftJis, Utf8 };

struct Options {
  bool euc = false;    // run the display text through EUC2ShiftJIS
  bool codes = false;  // one line per field's kanji code on standard error
  Encoding to = Encoding::Auto;
  std::string output;  // empty: standard output
  std::string input;   // empty: standard input
  bool help = false;
  bool version = false;
};

// A command line that asks for nothing this program knows; what() says why.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

Options ParseOptions(int argc, const char* const* argv);

// The text of --help.
const char* HelpText();

}  // namespace kaimoji_cli
