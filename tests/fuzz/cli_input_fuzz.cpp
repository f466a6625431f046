// The command-line decoder's input path on any bytes. Its main program reads,
// decodes and writes in one function of its own, so this target drives the
// parts that it is made of, in the same order:
//   InputText: the bytes up to the first zero byte, from a regular file
//     (which it maps) and from a pipe (which it reads) alike;
//   DecodeFormMessage into the command line's view (DisplayText): the same
//     text, button state and format error as the recording view gets;
//   Utf8FromShiftJis on that text: well-formed UTF-8 that keeps every CR and LF;
//   its vector walk, on that text (also behind a window of ASCII alone) and
//   on the input's bytes, the same as the table walk.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/display_text.h"
#include "engine/form_decoder.h"
#include "tests/fuzz/fuzz_text.h"
#include "cli/input_text.h"
#include "tests/fuzz/recorder.h"
#include "cli/utf8_text.h"
#include "cli/utf8_walks.h"

using kaimoji_fuzz::Require;

namespace {

std::string FdPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

void WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    Require(written > 0, "cannot write the input to the file or pipe");
    data += written;
    size -= static_cast<size_t>(written);
  }
}

std::string ReadThroughFile(const uint8_t* data, size_t size) {
  const int fd = memfd_create("kaimoji-fuzz-input", MFD_CLOEXEC);
  Require(fd >= 0, "memfd_create failed");
  WriteAll(fd, data, size);
  std::string text(kaimoji_cli::InputText(FdPath(fd)).text());
  close(fd);
  return text;
}

// The fuzzer's inputs are at most a few KiB, well inside a pipe's buffer.
std::string ReadThroughPipe(const uint8_t* data, size_t size) {
  int ends[2];
  Require(pipe2(ends, O_CLOEXEC) == 0, "pipe2 failed");
  WriteAll(ends[1], data, size);
  close(ends[1]);
  std::string text(kaimoji_cli::InputText(FdPath(ends[0])).text());
  close(ends[0]);
  return text;
}

// Well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned c = byte(i);
    std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    unsigned code = length == 1 ? c : c & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80) return false;
      code = (code << 6) | (byte(i + k) & 0x3F);
    }
    static const unsigned kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// The walk's UTF-8 of text, written into exactly the room it may use.
template <typename Walk>
std::string Walked(Walk walk, std::string_view text) {
  std::string utf8(kaimoji_cli::Utf8Room(text.size()), '\0');
  utf8.resize(walk(reinterpret_cast<const unsigned char*>(text.data()), text.size(), utf8.data()));
  return utf8;
}

void RequireWalksAgree(std::string_view text) {
  namespace walks = kaimoji_cli::utf8_walks;
  if (!walks::VectorWalkAvailable()) return;
  Require(Walked(walks::VectorWalk, text) == Walked(walks::TableWalk, text),
          "the vector walk to UTF-8 gave another text than the table walk");
}

std::size_t LineBreaks(std::string_view text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r') +
                                  std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const kaimoji_fuzz::ExactText cut(data, size);
  const std::string message = ReadThroughFile(data, size);
  Require(message == cut.original(), "InputText did not give a file's bytes up to the first zero byte");
  Require(ReadThroughPipe(data, size) == message, "InputText read a pipe otherwise than a file");

  kaimoji_cli::DisplayText view;
  const jconv::DecodeResult result = jconv::DecodeFormMessage(message, view);
  kaimoji_fuzz::Recorder recorder;
  Require(jconv::DecodeFormMessage(message, recorder) == result, "the two views got different results");
  Require(view.text() == recorder.text, "the command line's view holds another text than the recording view");
  Require(view.euc_button() == recorder.button, "the command line's view has another button state");
  Require(view.format_error() == (recorder.errors.empty() ? std::string() : recorder.errors[0]),
          "the command line's view has another format error");

  const kaimoji_cli::ByteBuffer utf8 = kaimoji_cli::Utf8FromShiftJis(view.text());
  Require(IsUtf8(utf8.view()), "Utf8FromShiftJis gave malformed UTF-8");
  Require(LineBreaks(utf8.view()) == LineBreaks(view.text()), "Utf8FromShiftJis lost or added a CR or LF");
  RequireWalksAgree(view.text());
  RequireWalksAgree(std::string(32, 'a') + std::string(view.text()));
  RequireWalksAgree(message);
  return 0;
}
