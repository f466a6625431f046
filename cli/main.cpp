// kaimoji-decode: the form message decoder for scripts and for mail too
// large for the window. Writes exactly the bytes the window's result view
// would hold, unless --to utf-8 asks for them readable on a terminal.
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "code_lines.h"
#include "display_text.h"
#include "file_error.h"
#include "form_decoder.h"
#include "input_text.h"
#include "jconv.h"
#include "options.h"
#include "output_text.h"
#include "program_arguments.h"
#include "standard_streams.h"
#include "utf8_output.h"
#include "utf8_text.h"

namespace {

using namespace kaimoji_cli;

enum Status { kDecoded = 0, kNotFormData = 1, kFailed = 2 };

void Message(const std::string& text) { std::fprintf(stderr, "kaimoji-decode: %s\n", text.c_str()); }

// Runs the decoder on the input; the input is gone once this returns.
DisplayText DecodeInput(const Options& options, jconv::DecodeResult& result) {
  const InputText input(options.input);
  DisplayText view;
  CodeLines lines;
  result = jconv::DecodeFormMessage(input.text(), view, std::pmr::get_default_resource(),
                                    options.codes ? &lines : nullptr);
  if (result == jconv::DecodeResult::OutOfMemory) throw std::bad_alloc();
  return view;
}

// What the "EUC to SJIS" button does to the whole text.
ByteBuffer EucConverted(ByteBuffer text) {
  text.Reserve(1)[0] = '\0';  // the display text holds no NUL of its own
  ByteBuffer converted;
  char* to = converted.Reserve(text.size() + 1);
  jconv::EUC2ShiftJIS(text.view().data(), to);
  converted.Grow(std::strlen(to));
  return converted;
}

bool WantsUtf8(const Options& options) {
  if (options.to == Encoding::Auto) return options.output.empty() && StandardOutputIsTerminal();
  return options.to == Encoding::Utf8;
}

int Decode(const Options& options) {
  jconv::DecodeResult result{};
  DisplayText view = DecodeInput(options, result);
  ByteBuffer text = std::move(view.text());
  if (options.euc) text = EucConverted(std::move(text));
  if (view.euc_button() && !options.euc) {
    Message("some values may be EUC-JP rather than Shift-JIS; --euc converts them");
  }
  if (result == jconv::DecodeResult::FormatError) Message(std::string(Utf8FromShiftJis(view.format_error()).view()));
  if (WantsUtf8(options)) {
    WriteUtf8Text(options.output, text.view());
  } else {
    WriteOutputText(options.output, text.view());
  }
  return result == jconv::DecodeResult::FormatError ? kNotFormData : kDecoded;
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
