/*
 * Starts one Xvfb for the whole test process and points Qt at it through environment variables.
 * Tests then fill the X selections from separate processes, so the window meets them as it would
 * another program's. The variables must be set before the first QApplication is made.
 */
#include "tests/xreal/qt_on_x.h"

#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

namespace xreal {
namespace {

using namespace std::chrono_literals;

XSession* session = nullptr;

// The server lives from before the first test to after the last.
class XEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    session = new XSession;
    if (!session->Ok()) return;
    // The process's one QApplication is made on first use: on this display.
    setenv("DISPLAY", session->Display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("XDG_RUNTIME_DIR", session->RuntimeDir().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
  }
  void TearDown() override {
    delete session;
    session = nullptr;
  }
};

// Registered while statics are initialized, before the tests run; googletest owns and deletes the
// object.
[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new XEnvironment);

}  // namespace

void QtOnXTest::SetUp() {
  if (!session->Ok()) GTEST_SKIP() << "Xvfb cannot run here";
  ASSERT_FALSE(FindTool("xclip").empty());
  QtTest::SetUp();
}

const XSession& QtOnXTest::Session() { return *session; }

void QtOnXTest::OtherProgramCopies(const std::string& selection, const std::string& text) {
  // xclip forks and its child stays on as the selection's owner, so this wait ends with the
  // parent.
  Process put({"xclip", "-selection", selection, "-i"}, session->Env(), text);
  EXPECT_EQ(put.Wait(5s), 0);
}

std::unique_ptr<Process> QtOnXTest::StuckOwnerTakes(const std::string& mode, const std::string& selection) {
  namespace fs = std::filesystem;
  const fs::path ready = fs::path(session->RuntimeDir()) / ("stuck_owner_ready_" + mode + "_" + selection);
  // A marker left by an earlier owner with the same mode and selection would end the poll below at
  // once.
  fs::remove(ready);
  auto owner = std::make_unique<Process>(std::vector<std::string>{STUCK_OWNER, ready.string(), "60", mode, selection},
                                         session->Env());
  // At most 100 polls of 50 ms, about 5 seconds.
  for (int poll = 0; poll < 100 && !fs::exists(ready); ++poll) std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(fs::exists(ready)) << "the stuck owner did not take the selection";
  return owner;
}

}  // namespace xreal
