/*
 * Turns the command line into an Options value or throws UsageError with the message for the user.
 * ParseOptions runs an ArgumentReader once over the arguments: each is either an input or an
 * option, and an option may take the following argument as its value. Rules that involve several
 * options are checked only after the last argument, so their order on the command line does not
 * matter. UsesMailPath tells which options switch to the handling of saved mail and batches.
 */
#include "cli/options.h"

#include <string_view>

namespace kaimoji_cli {
namespace {

// Names must match exactly, case included; an empty one, as from "--to=", is refused like any
// unknown name.
Encoding ParseEncoding(std::string_view name) {
  if (name == "auto") return Encoding::Auto;
  if (name == "sjis") return Encoding::ShiftJis;
  if (name == "utf-8") return Encoding::Utf8;
  throw UsageError("--to takes auto, sjis or utf-8, not '" + std::string(name) + "'");
}

OutputFormat ParseFormat(std::string_view name) {
  if (name == "text") return OutputFormat::Text;
  if (name == "tsv") return OutputFormat::Tsv;
  if (name == "csv") return OutputFormat::Csv;
  if (name == "json") return OutputFormat::Json;
  throw UsageError("--format takes text, tsv, csv or json, not '" + std::string(name) + "'");
}

// The mail path's options that need one another, checked once all are read.
void CheckMailPath(Options& options) {
  if (options.inputs.size() > 1 && !UsesMailPath(options)) throw UsageError("only one FILE can be given");
  // Set here rather than when --mail is read, so that the two options hold wherever --mail stands.
  if (options.mail) options.one_code = options.ncr = true;
  const bool batch_format = options.format != OutputFormat::Text;
  // Only an explicit sjis conflicts. Auto passes, and options.to is left at Auto for the caller to
  // settle.
  if (options.to == Encoding::ShiftJis && (batch_format || options.bom)) {
    throw UsageError("--format tsv, csv and json and --bom write UTF-8; --to sjis does not go with them");
  }
}

// Walks the arguments; an option's value is the next argument or follows "=".
class ArgumentReader {
 public:
  ArgumentReader(int argc, const char* const* argv) : argc_(argc), argv_(argv) {}

  Options Read() {
    Options options;
    bool only_files = false;
    // Starts at 1, past the program's name. Value also moves next_ when it takes an argument, so
    // the step here then goes past that value.
    for (; next_ < argc_; ++next_) {
      const std::string_view arg = argv_[next_];
      // A lone "-" is an input, not an option. After "--" everything is one, so a file called "-x"
      // can be given as "-- -x", and a second "--" is a file name too.
      if (only_files || arg == "-" || !arg.starts_with("-")) {
        SetInput(options, arg);
      } else if (arg == "--") {
        only_files = true;
      } else {
        ReadOption(options, arg);
      }
    }
    CheckMailPath(options);
    return options;
  }

 private:
  void ReadOption(Options& options, std::string_view arg) {
    // Options only set fields, so a repeated one with a value keeps the last value given. Not even
    // --help ends the reading: a wrong argument after it still throws.
    if (arg == "--euc") {
      options.euc = true;
    } else if (arg == "--codes") {
      options.codes = true;
    } else if (arg == "--mail") {
      options.mail = true;
    } else if (arg == "--one-code") {
      options.one_code = true;
    } else if (arg == "--ncr") {
      options.ncr = true;
    } else if (arg == "--bom") {
      options.bom = true;
    } else if (arg == "--format" || arg.starts_with("--format=")) {
      // The "=" is part of the test, so "--formats" does not get here but ends as an unknown
      // option.
      options.format = ParseFormat(Value(arg, "--format"));
    } else if (arg == "--help") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--to" || arg.starts_with("--to=")) {
      options.to = ParseEncoding(Value(arg, "--to"));
    } else if (arg == "-o") {
      // Only the exact "-o" is accepted, with the name as the next argument; "-o=x" and "-ox" are
      // unknown options.
      options.output = Value(arg, "-o");
      // Reached with an empty argument, as from a shell variable that is not set but quoted.
      if (options.output.empty()) throw UsageError("-o needs a file name");
    } else {
      throw UsageError("unknown option '" + std::string(arg) + "'");
    }
  }

  // Gets the value from either spelling. "--to=utf-8" has "=" at index 4, the length of "--to",
  // and gives what follows it; "--to utf-8" gives the next argument.
  std::string Value(std::string_view arg, std::string_view option) {
    if (arg.size() > option.size() && arg[option.size()] == '=') {
      return std::string(arg.substr(option.size() + 1));
    }
    if (arg != option) throw UsageError("unknown option '" + std::string(arg) + "'");
    // Tested before the step below, which would otherwise go past the last argument.
    if (next_ + 1 >= argc_) throw UsageError(std::string(option) + " needs a value");
    // The next argument is taken whatever it looks like, so "--to --bom" hands "--bom" to
    // ParseEncoding, which refuses it.
    return argv_[++next_];
  }

  // Keeps all inputs in the order given, and the first one in input as well. With no file on the
  // command line inputs stays empty.
  static void SetInput(Options& options, std::string_view arg) {
    if (options.inputs.empty()) options.input = std::string(arg);
    options.inputs.emplace_back(arg);
  }

  int argc_;
  const char* const* argv_;
  int next_ = 1;
};

}  // namespace

Options ParseOptions(int argc, const char* const* argv) { return ArgumentReader(argc, argv).Read(); }

// CheckMailPath asks this to allow more than one FILE. --euc, --codes, --to and -o do not count,
// as they go with both ways of running.
bool UsesMailPath(const Options& options) {
  return options.mail || options.one_code || options.ncr || options.format != OutputFormat::Text || options.bom;
}

// The pieces join into one string literal, so the pointer stays valid for the whole run. The
// option names and the values they take are also spelled in ReadOption, ParseEncoding and
// ParseFormat; a change there needs one here.
const char* HelpText() {
  return "Usage: kaimoji-decode [--euc] [--codes] [--to auto|sjis|utf-8] [-o OUT] [FILE]\n"
         "Decodes the body of a web-form mail (name=value&..., URL-encoded, values in\n"
         "JIS, EUC-JP or Shift-JIS) into one \"name:\" / value block per field, as the\n"
         "Kaimoji window shows it: Shift-JIS text with CR LF line ends.\n"
         "\n"
         "FILE, or standard input when FILE is absent or '-', is read as raw bytes up to\n"
         "its first NUL byte.\n"
         "\n"
         "  --euc          convert the whole result from EUC-JP to Shift-JIS afterwards,\n"
         "                 like the \"EUC to SJIS\" button (for values left undecided)\n"
         "  --codes        write each field's kanji code to standard error:\n"
         "                 'field N: C NAME'\n"
         "  --to ENCODING  auto (default): utf-8 on a terminal, sjis otherwise;\n"
         "                 sjis: the exact Shift-JIS bytes; utf-8: converted for reading\n"
         "                 (a byte that is no character becomes U+FFFD)\n"
         "  -o OUT         write to OUT (replaced only once all is written) instead of\n"
         "                 standard output\n"
         "  --help         show this help\n"
         "  --version      show the version\n"
         "\n"
         "Exit status: 0 decoded, 1 the text is no form data (the partial result is\n"
         "still written), 2 usage error, unreadable or unwritable file, out of memory.\n"
         "\n"
         "Saved mail and batches: kaimoji-decode [--mail] [--one-code] [--ncr]\n"
         "    [--format text|tsv|csv|json] [--bom] [--codes] [--to ...] [-o OUT] [FILE...]\n"
         "  --mail         each FILE is a whole mail (.eml), an mbox file or a Maildir\n"
         "                 folder: headers, transfer encodings, multipart, quoting\n"
         "                 and text/plain forms are read; implies --one-code --ncr\n"
         "  --one-code     one kanji code for all values of a message (UTF-8 too)\n"
         "  --ncr          '&#N;' and '&#xH;' in values become the characters\n"
         "  --format F     text (blocks), tsv, csv or json (JSON Lines): one record\n"
         "                 per message; all but text are UTF-8\n"
         "  --bom          write a UTF-8 byte order mark first (for spreadsheets)\n"
         "  --euc          here: values left undecided are read as EUC-JP\n"
         "Messages that are no form data are named on standard error and left out;\n"
         "the run goes on and ends with status 1.\n";
}

}  // namespace kaimoji_cli
