// Kaimoji started on a test's Xvfb, with the user's ways in: keys to its
// window and the desktop tools' clipboard.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/xreal/x_session.h"

namespace xreal {

class KaimojiX {
 public:
  // Starts the program with the session's environment and `env` (NAME=value)
  // over it; Window() is empty when no window appeared.
  KaimojiX(const XSession& session, const std::vector<std::string>& env = {});

  const std::string& Window() const { return window_; }
  Process& Program() { return *program_; }

  // The first visible window of that name (within `limit`), or empty.
  std::string WaitForWindow(const std::string& name, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;
  // Keys to a window, as the user types them (the main window by default).
  void Keys(const std::string& keys, const std::string& window = {}) const;
  // The clipboard as `xclip -o` gets it in that target.
  std::string Clipboard(const std::string& target = "UTF8_STRING") const;
  // Convert, then Copy, until the clipboard holds `shown` (a busy machine
  // may take a while to tell the window of a change); what it held last.
  std::string ConvertAndCopyUntil(const std::string& shown) const;

 private:
  const XSession& session_;
  std::unique_ptr<Process> program_;
  std::string window_;
};

}  // namespace xreal
