// The command line of kaimoji-decode:
//   kaimoji-decode [--euc] [--codes] [--to auto|sjis|utf-8] [-o OUT] [FILE]
// and, for saved mail and batches,
//   [--mail] [--one-code] [--ncr] [--format text|tsv|csv|json] [--bom] [FILE...]
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "cli/output_format.h"

namespace kaimoji_cli {

enum class Encoding { Auto, ShiftJis, Utf8 };

struct Options {
  bool euc = false;    // run the display text through EUC2ShiftJIS
  bool codes = false;  // one line per field's kanji code on standard error
  Encoding to = Encoding::Auto;
  std::string output;  // empty: standard output
  std::string input;   // empty: standard input
  // The options of the mail path; none of them set: the window's path.
  bool mail = false;      // inputs are whole mails, mbox files or Maildirs; implies one_code and ncr
  bool one_code = false;  // one kanji code per message
  bool ncr = false;       // "&#N;" references become characters
  OutputFormat format = OutputFormat::Text;
  bool bom = false;                 // a UTF-8 byte order mark first
  std::vector<std::string> inputs;  // every FILE, in order (input is the first)
  bool help = false;
  bool version = false;
};

// A command line that asks for nothing this program knows; what() says why.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

Options ParseOptions(int argc, const char* const* argv);

// Whether any option of the mail path was given.
bool UsesMailPath(const Options& options);

// The text of --help.
const char* HelpText();

}  // namespace kaimoji_cli
