// Kaimoji and the other programs that hold the X clipboard or the selection
// that a middle click pastes: one that stops answering freezes nothing and
// its undelivered text is reported; a text ends at its first NUL in every
// form it comes in.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "tests/xreal/kaimoji_x.h"

namespace xreal {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class ClipboardOwnerXTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!session.Ok()) GTEST_SKIP() << "Xvfb cannot run here";
    for (const char* tool : {"xclip", "xdotool"}) ASSERT_FALSE(FindTool(tool).empty()) << tool << " is missing";
    kaimoji = std::make_unique<KaimojiX>(session);
    ASSERT_FALSE(kaimoji->Window().empty()) << "the window did not appear";
  }

  // Another program copies `bytes`, offered in one target only.
  void OtherProgramCopies(const std::string& bytes, const std::string& target = "UTF8_STRING") {
    Process put({"xclip", "-selection", "clipboard", "-t", target, "-i"}, session.Env(), bytes);
    ASSERT_EQ(put.Wait(5s), 0);
  }

  // A stuck owner takes the clipboard or the selection ("primary") and keeps
  // it for a minute.
  std::unique_ptr<Process> StuckOwnerTakes(const std::string& mode, const std::string& selection = "clipboard") {
    const fs::path ready = fs::path(session.RuntimeDir()) / ("stuck_owner_ready_" + mode + "_" + selection);
    fs::remove(ready);
    auto owner = std::make_unique<Process>(
        std::vector<std::string>{STUCK_OWNER, ready.string(), "60", mode, selection}, session.Env());
    for (int poll = 0; poll < 100 && !fs::exists(ready); ++poll) std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(fs::exists(ready)) << "the stuck owner did not take the clipboard";
    return owner;
  }

  // The caret into the edit box, as the user clicks there (with `button`).
  void ClickIntoTheText(const std::string& button = "1") const {
    session.Run({"xdotool", "mousemove", "--window", kaimoji->Window(), "100", "100", "click", button});
  }

  void QuitPromptly() {
    kaimoji->Keys("alt+q");
    EXPECT_EQ(kaimoji->Program().Wait(5s), 0) << "the program did not end after Quit";
  }

  XSession session;
  std::unique_ptr<KaimojiX> kaimoji;
};

TEST_F(ClipboardOwnerXTest, AnOwnerThatNeverAnswersFreezesNothing) {
  const auto owner = StuckOwnerTakes("silent");
  // Once the window has heard of the change it asks the owner; the About
  // box opens meanwhile, not when the owner gives up.
  std::this_thread::sleep_for(200ms);
  const auto start = std::chrono::steady_clock::now();
  ClickIntoTheText();
  kaimoji->Keys("ctrl+v");  // pasting asks the owner too
  session.Run({"xdotool", "click", "3"});  // and so does the edit box's menu
  session.Run({"xdotool", "key", "Escape"});
  kaimoji->Keys("alt+a");
  const std::string about = kaimoji->WaitForWindow("^Kaimoji$", 8s);
  ASSERT_FALSE(about.empty()) << "the About box did not open";
  EXPECT_LT(std::chrono::steady_clock::now() - start, 8s);
  kaimoji->Keys("Return", about);
  QuitPromptly();
}

// A middle click asks the selection's owner without waiting: Quit still
// works within about a second, where waiting for the owner takes seconds.
TEST_F(ClipboardOwnerXTest, AMiddleClickWithAStuckSelectionOwnerFreezesNothing) {
  for (const char* mode : {"silent", "promises"}) {
    SCOPED_TRACE(mode);
    const auto owner = StuckOwnerTakes(mode, "primary");
    ClickIntoTheText("2");
    const auto start = std::chrono::steady_clock::now();
    kaimoji->Keys("alt+a");
    const std::string about = kaimoji->WaitForWindow("^Kaimoji$", 5s);
    ASSERT_FALSE(about.empty()) << "the About box did not open";
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
    kaimoji->Keys("Return", about);
  }
  const auto start = std::chrono::steady_clock::now();
  ClickIntoTheText("2");
  QuitPromptly();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
}

TEST_F(ClipboardOwnerXTest, TextThatTheOwnerNeverDeliversIsReportedAndTheTextStays) {
  OtherProgramCopies("kept=1");
  const std::string kept = "kept:\n1\n\n";
  ASSERT_EQ(kaimoji->ConvertAndCopyUntil(kept), kept);
  const auto owner = StuckOwnerTakes("promises");
  // Convert is enabled once the owner has said it has text; then the text
  // does not come, and a box says so.
  std::string box;
  for (int attempt = 0; attempt < 20 && box.empty(); ++attempt) {
    kaimoji->Keys("alt+v");
    box = kaimoji->WaitForWindow("^Kaimoji$", 3s);
  }
  ASSERT_FALSE(box.empty()) << "no box told that the text did not come";
  kaimoji->Keys("Return", box);
  // Copy puts the edit text back on the clipboard: still the kept one.
  std::string copied;
  for (int attempt = 0; attempt < 15 && copied != kept; ++attempt) {
    kaimoji->Keys("alt+c");
    std::this_thread::sleep_for(100ms);
    copied = kaimoji->Clipboard();
  }
  EXPECT_EQ(copied, kept) << "the text was not kept";
  QuitPromptly();
}

// Pasting into the edit box takes another program's text as Convert does,
// up to its first NUL.
TEST_F(ClipboardOwnerXTest, PastingTakesAnotherProgramsTextUpToItsNul) {
  OtherProgramCopies(std::string("p=1\0tail", 9));
  const std::string pasted = "p=1";
  std::string copied;
  for (int attempt = 0; attempt < 15 && copied != pasted; ++attempt) {
    ClickIntoTheText();
    kaimoji->Keys("ctrl+a");
    kaimoji->Keys("ctrl+v");
    kaimoji->Keys("alt+c");
    std::this_thread::sleep_for(100ms);
    copied = kaimoji->Clipboard();
  }
  EXPECT_EQ(copied, pasted);
  QuitPromptly();
}

TEST_F(ClipboardOwnerXTest, TheClipboardsTextEndsAtItsFirstNulInEveryForm) {
  // Each case decodes to a text of its own, so none passes on the one before.
  const struct {
    const char* target;
    std::size_t tail;  // bytes after the NUL
  } cases[] = {
      {"UTF8_STRING", 4}, {"STRING", 4}, {"text/plain;charset=Shift_JIS", 4}, {"text/plain", 4},
      {"UTF8_STRING", 3u << 20},  // beyond a megabyte xclip sends its text in parts (INCR)
  };
  int value = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.target) + " " + std::to_string(c.tail));
    const std::string a = std::to_string(++value);
    OtherProgramCopies("a=" + a + "&b=2" + std::string(1, '\0') + std::string(c.tail, 'x'), c.target);
    const std::string shown = "a:\n" + a + "\n\nb:\n2\n\n";
    EXPECT_EQ(kaimoji->ConvertAndCopyUntil(shown), shown);
  }
  QuitPromptly();
}

}  // namespace
}  // namespace xreal
