// Kaimoji quitting beside the desktop's clipboard manager: a working one
// keeps what Kaimoji copied, and one that never answers holds up the end of
// the process only briefly (the toolkit alone waited five seconds for it).
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "tests/xreal/kaimoji_x.h"

namespace xreal {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A hang bound, far above the half second that the hand-over may take.
constexpr auto kQuitBound = 3s;

const std::string kForm = "a=%82%A0&b=2";
const std::string kShown = "a:\nあ\n\nb:\n2\n\n";

class ClipboardManagerXTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!session.Ok()) GTEST_SKIP() << "Xvfb cannot run here";
    for (const char* tool : {"xclip", "xdotool"}) ASSERT_FALSE(FindTool(tool).empty()) << tool << " is missing";
  }

  // The manager runs before Kaimoji starts, as on a desktop.
  void StartWithManager(const std::string& mode) {
    const fs::path ready = fs::path(session.RuntimeDir()) / ("clipboard_manager_ready_" + mode);
    fs::remove(ready);
    manager = std::make_unique<Process>(std::vector<std::string>{CLIPBOARD_MANAGER, ready.string(), "60", mode},
                                        session.Env());
    for (int poll = 0; poll < 100 && !fs::exists(ready); ++poll) std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(fs::exists(ready)) << "the clipboard manager did not start";
    kaimoji = std::make_unique<KaimojiX>(session);
    ASSERT_FALSE(kaimoji->Window().empty()) << "the window did not appear";
  }

  void OtherProgramCopiesTheForm() {
    Process put({"xclip", "-selection", "clipboard", "-i"}, session.Env(), kForm);
    ASSERT_EQ(put.Wait(5s), 0);
  }

  void ConvertAndCopy() {
    OtherProgramCopiesTheForm();
    ASSERT_EQ(kaimoji->ConvertAndCopyUntil(kShown), kShown);
  }

  void QuitEndsWithin(std::chrono::milliseconds bound) {
    kaimoji->Keys("alt+q");
    EXPECT_EQ(kaimoji->Program().Wait(bound), 0) << "the program did not end soon after Quit";
  }

  XSession session;
  std::unique_ptr<Process> manager;
  std::unique_ptr<KaimojiX> kaimoji;
};

TEST_F(ClipboardManagerXTest, AWorkingManagerKeepsTheCopyAfterQuit) {
  StartWithManager("saves");
  ConvertAndCopy();
  QuitEndsWithin(kQuitBound);
  EXPECT_EQ(kaimoji->Clipboard(), kShown);
}

TEST_F(ClipboardManagerXTest, AManagerThatNeverAnswersHoldsUpQuitOnlyBriefly) {
  StartWithManager("silent");
  ConvertAndCopy();
  QuitEndsWithin(kQuitBound);
}

// Text selected in the edit box is the X selection (PRIMARY), which the
// toolkit offered to the manager too, though no manager keeps it.
TEST_F(ClipboardManagerXTest, ASelectionInTheTextHoldsUpQuitOnlyBriefly) {
  StartWithManager("silent");
  OtherProgramCopiesTheForm();
  std::string selected;
  for (int attempt = 0; attempt < 15 && selected.empty(); ++attempt) {
    kaimoji->Keys("alt+v");
    const std::string window = kaimoji->Window();
    session.Run({"xdotool", "mousemove", "--window", window, "30", "60", "mousedown", "1", "sleep", "0.1",
                 "mousemove", "--window", window, "200", "120", "sleep", "0.1", "mouseup", "1"});
    selected = session.Run({"xclip", "-selection", "primary", "-o"}).out;
  }
  ASSERT_FALSE(selected.empty()) << "no text was selected";
  QuitEndsWithin(kQuitBound);
}

}  // namespace
}  // namespace xreal
