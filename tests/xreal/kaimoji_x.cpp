/*
 * Drives a started program from outside, as a user would, by running xdotool and xclip through the
 * session. The constructor launches the program and looks for its window; Keys falls back on the
 * window id found then, and ConvertAndCopyUntil pairs key presses with clipboard reads.
 */
#include "tests/xreal/kaimoji_x.h"

#include <thread>

namespace xreal {

using namespace std::chrono_literals;

KaimojiX::KaimojiX(const XSession& session, const std::vector<std::string>& env) : session_(session) {
  std::vector<std::string> all = session.Env();
  all.insert(all.end(), env.begin(), env.end());
  program_ = std::make_unique<Process>(std::vector<std::string>{KAIMOJI_PROGRAM}, all);
  window_ = WaitForWindow("Kaimoji for Windows");
}

std::string KaimojiX::WaitForWindow(const std::string& name, std::chrono::milliseconds limit) const {
  const Output found = session_.Run({"xdotool", "search", "--sync", "--onlyvisible", "--name", name}, {}, limit);
  return found.out.substr(0, found.out.find('\n'));
}

void KaimojiX::Keys(const std::string& keys, const std::string& window) const {
  const std::string target = window.empty() ? window_ : window;
  session_.Run({"xdotool", "windowactivate", "--sync", target});
  session_.Run({"xdotool", "windowfocus", "--sync", target});
  // No window is named here, so the keys go wherever the focus is; the two steps above put it on
  // the target.
  session_.Run({"xdotool", "key", "--clearmodifiers", keys});
}

std::string KaimojiX::Clipboard(const std::string& target) const {
  return session_.Run({"xclip", "-selection", "clipboard", "-o", "-t", target}).out;
}

std::string KaimojiX::ConvertAndCopyUntil(const std::string& shown) const {
  std::string copied;
  // At most 15 rounds of 4 reads, 50 ms apart; an empty `shown` matches at once and sends no keys.
  for (int attempt = 0; attempt < 15 && copied != shown; ++attempt) {
    Keys("alt+v");
    Keys("alt+c");
    for (int poll = 0; poll < 4 && copied != shown; ++poll) {
      std::this_thread::sleep_for(50ms);
      copied = Clipboard();
    }
  }
  return copied;
}

}  // namespace xreal
