// kaimoji-decode: the form message decoder for scripts and for mail too
// large for the window. Writes exactly the bytes the window's result view
// would hold, unless --to utf-8 asks for them readable on a terminal.
#include <cstdio>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>

#include "cli/code_lines.h"
#include "cli/display_text.h"
#include "cli/euc_text.h"
#include "cli/file_error.h"
#include "engine/form_decoder.h"
#include "cli/input_text.h"
#include "engine/jconv.h"
#include "cli/mail_run.h"
#include "cli/options.h"
#include "cli/output_text.h"
#include "cli/program_arguments.h"
#include "cli/standard_streams.h"
#include "cli/utf8_output.h"
#include "cli/utf8_text.h"

namespace {

using namespace kaimoji_cli;

enum Status { kDecoded = 0, kNotFormData = 1, kFailed = 2 };

void Message(const std::string& text) { std::fprintf(stderr, "kaimoji-decode: %s\n", text.c_str()); }

// Runs the decoder on the input into view; the input is gone once this
// returns.
jconv::DecodeResult DecodeInput(const Options& options, DisplayText& view) {
  const InputText input(options.input);
  CodeLines lines;
  const jconv::DecodeResult result =
      jconv::DecodeFormMessage(input.bytes(), view, std::pmr::get_default_resource(), options.codes ? &lines : nullptr);
  if (result == jconv::DecodeResult::OutOfMemory) throw std::bad_alloc();
  return result;
}

bool WantsUtf8(const Options& options) {
  if (options.to == Encoding::Auto) return options.output.empty() && StandardOutputIsTerminal();
  return options.to == Encoding::Utf8;
}

// The messages after the text, and the exit status.
int Conclude(const Options& options, const DisplayText& view, jconv::DecodeResult result) {
  if (view.euc_button() && !options.euc) {
    Message("some values may be EUC-JP rather than Shift-JIS; --euc converts them");
  }
  if (result == jconv::DecodeResult::FormatError) Message(std::string(Utf8FromShiftJis(view.format_error()).view()));
  return result == jconv::DecodeResult::FormatError ? kNotFormData : kDecoded;
}

// Running out of memory once part of the text is out.
struct CutShort : std::runtime_error {
  CutShort() : std::runtime_error("out of memory; the text written so far is cut short") {}
};

// The text to standard output or a device, piece by piece as the decoder
// makes it: through the EUC-JP conversion with --euc, then to UTF-8 where
// that is asked for.
int DecodeStreamed(const Options& options) {
  StreamedOutput output(options.output);
  const bool utf8 = WantsUtf8(options);
  Utf8ConvertingSink readable(output);
  TextSink& shown = utf8 ? static_cast<TextSink&>(readable) : output;
  EucConvertingSink euc(shown);
  DisplayText view(options.euc ? static_cast<TextSink*>(&euc) : &shown);
  jconv::DecodeResult result{};
  try {
    result = DecodeInput(options, view);
  } catch (const std::bad_alloc&) {
    if (view.flushed()) throw CutShort();
    throw;
  }
  view.Flush();
  if (options.euc) euc.Finish();
  if (utf8) readable.Finish();
  output.Close();
  return Conclude(options, view, result);
}

// The whole text first, then written to the file that it replaces.
int DecodeWhole(const Options& options) {
  DisplayText view;
  const jconv::DecodeResult result = DecodeInput(options, view);
  std::string_view text = view.text();
  StringSink converted;
  if (options.euc) {
    EucConvertingSink euc(converted);
    euc.Write(text);
    euc.Finish();
    text = converted.text();
  }
  const int status = Conclude(options, view, result);
  if (WantsUtf8(options)) {
    WriteOutputText(options.output, Utf8FromShiftJis(text).view());
  } else {
    WriteOutputText(options.output, text);
  }
  return status;
}

int Decode(const Options& options) {
  if (IsStreamedOutput(options.output)) return DecodeStreamed(options);
  return DecodeWhole(options);
}

int Run(int argc, char** argv) {
  Options options;
  try {
    options = ParseOptions(argc, argv);
  } catch (const UsageError& error) {
    Message(error.what());
    std::fputs("Try 'kaimoji-decode --help'.\n", stderr);
    return kFailed;
  }
  if (options.help) {
    std::fputs(HelpText(), stdout);
    return kDecoded;
  }
  if (options.version) {
    std::printf("kaimoji-decode %s\n", KAIMOJI_VERSION);
    return kDecoded;
  }
  try {
    if (UsesMailPath(options)) {
      return RunMailPath(options, WantsUtf8(options) || options.format != OutputFormat::Text || options.bom);
    }
    return Decode(options);
  } catch (const FileError& error) {
    Message(error.what());
  } catch (const std::bad_alloc&) {
    Message("out of memory; nothing was written");
  } catch (const std::exception& error) {
    Message(error.what());
  }
  return kFailed;
}

}  // namespace

int main(int argc, char** argv) {
  // --codes can write millions of lines; standard error is unbuffered by default.
  static char error_buffer[1 << 16];
  std::setvbuf(stderr, error_buffer, _IOFBF, sizeof error_buffer);
  PrepareStandardStreams();
  ProgramArguments arguments(argc, argv);
  return Run(arguments.argc(), arguments.argv());
}
