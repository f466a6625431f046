// Writing the result: to standard output, or to a file that is replaced only
// once the whole text is in a new file beside it, so a failed write (a full
// disk, say) never leaves a cut-off file behind.
#pragma once

#include <string>
#include <string_view>

#include "cli/display_text.h"

namespace kaimoji_cli {

// path empty: standard output. Throws FileError.
void WriteOutputText(const std::string& path, std::string_view text);

// Whether the output at path takes the text piece by piece as it is made:
// standard output (path empty), and an OUT that exists and is no regular
// file (a device, a FIFO). A regular file is replaced only by a whole text.
bool IsStreamedOutput(const std::string& path);

// Such an output, opened at once (a FIFO waits for its reader here) and
// written as the pieces come. Throws FileError.
class StreamedOutput : public TextSink {
 public:
  explicit StreamedOutput(const std::string& path);
  ~StreamedOutput() override;
  StreamedOutput(const StreamedOutput&) = delete;
  StreamedOutput& operator=(const StreamedOutput&) = delete;

  void Write(std::string_view bytes) override;
  // Closes the file; throws FileError when that fails.
  void Close();

 private:
  std::string name_;
#ifdef _WIN32
  void* file_;  // a HANDLE
#else
  int file_;
#endif
  bool owned_;
};

}  // namespace kaimoji_cli
