// Kaimoji in a real X session (Xvfb): the desktop's clipboard both ways with
// the keyboard's mnemonics, a file dropped by XDND, and a picture of the window.
// Skipped only where Xvfb cannot run at all.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "tests/xreal/x_session.h"

namespace xreal {
namespace {

using namespace std::chrono_literals;

// A form mail as it arrives: mail lines, then fields whose values are
// percent-encoded Shift-JIS and JIS.
const std::string kMail =
    "From: form@example.jp\r\nSubject: inquiry\r\n\r\n"
    "name=%8ER%93c+%91%BE%98Y&comment=%1B%24B%24%22%24%24%1B%28B&mail=taro%40example.jp\r\n";
const std::string kShown = "name:\n山田 太郎\n\ncomment:\nあい\n\nmail:\ntaro@example.jp\n\n";

class WindowXTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { session = new XSession; }
  static void TearDownTestSuite() {
    delete session;
    session = nullptr;
  }

  void SetUp() override {
    if (!session->Ok()) GTEST_SKIP() << "Xvfb cannot run here";
    for (const char* tool : {"xclip", "xdotool"}) ASSERT_FALSE(FindTool(tool).empty()) << tool << " is missing";
    kaimoji = std::make_unique<Process>(std::vector<std::string>{KAIMOJI_PROGRAM}, session->Env());
    window = WaitForWindow("Kaimoji for Windows");
    ASSERT_FALSE(window.empty()) << "the window did not appear";
  }

  void TearDown() override { kaimoji.reset(); }

  std::string WaitForWindow(const std::string& name) const {
    const Output found = session->Run({"xdotool", "search", "--sync", "--onlyvisible", "--name", name}, {}, 10s);
    return found.out.substr(0, found.out.find('\n'));
  }

  // Keys to the window, as the user types them.
  void Keys(const std::string& keys) const {
    session->Run({"xdotool", "windowactivate", "--sync", window});
    session->Run({"xdotool", "windowfocus", "--sync", window});
    session->Run({"xdotool", "key", "--clearmodifiers", keys});
  }

  std::string Clipboard(const std::string& target = "UTF8_STRING") const {
    return session->Run({"xclip", "-selection", "clipboard", "-o", "-t", target}).out;
  }

  // Polls the clipboard until it holds `expected` (`polls` times 50 ms at most).
  std::string ClipboardWhen(const std::string& expected, int polls = 100) const {
    std::string text = Clipboard();
    for (int i = 0; i < polls && text != expected; ++i) {
      std::this_thread::sleep_for(50ms);
      text = Clipboard();
    }
    return text;
  }

  static XSession* session;
  std::unique_ptr<Process> kaimoji;
  std::string window;
};

XSession* WindowXTest::session = nullptr;

TEST_F(WindowXTest, AltVDecodesTheClipboardAndAltCCopiesTheResultBack) {
  // xclip forks and stays behind as the clipboard's owner (with no output
  // of ours open, so its parent's end is the end of the call).
  Process put({"xclip", "-selection", "clipboard", "-i"}, session->Env(), kMail);
  ASSERT_EQ(put.Wait(5s), 0);
  // The keys do nothing until the window has heard of the clipboard (a busy
  // machine may take a while): try again until the decoded text comes back.
  const std::string picture = std::string(PICTURE_DIR) + "/window.png";
  std::string copied;
  for (int attempt = 0; attempt < 10 && copied != kShown; ++attempt) {
    Keys("alt+v");
    std::this_thread::sleep_for(200ms);
    // A picture of the window with the decoded text, for the README.
    session->Run({"/usr/bin/import", "-window", window, picture});
    Keys("alt+c");
    copied = ClipboardWhen(kShown, 20);
  }
  EXPECT_EQ(copied, kShown);
  const std::string sjis = Clipboard("text/plain;charset=Shift_JIS");
  EXPECT_NE(sjis.find("name:\r\n\x8E\x52\x93\x63"), std::string::npos);
  EXPECT_GT(std::ifstream(picture, std::ios::binary | std::ios::ate).tellg(), 1000);

  Keys("alt+q");
  EXPECT_EQ(kaimoji->Wait(5s), 0);
}

TEST_F(WindowXTest, AFileDroppedByXdndIsDecoded) {
  const std::string path = session->RuntimeDir() + "/dropped form.txt";
  std::ofstream(path, std::ios::binary) << kMail;
  const Output drop = session->Run({XDND_DROP, window, "file://" + session->RuntimeDir() + "/dropped%20form.txt"});
  EXPECT_EQ(drop.status, 0) << "the window did not take the drop";
  std::string copied;
  for (int attempt = 0; attempt < 10 && copied != kShown; ++attempt) {
    Keys("alt+c");
    copied = ClipboardWhen(kShown, 20);
  }
  EXPECT_EQ(copied, kShown);
  Keys("Escape");
  EXPECT_EQ(kaimoji->Wait(5s), 0);
}

}  // namespace
}  // namespace xreal
