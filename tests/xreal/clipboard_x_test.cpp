// The clipboard-viewer notification on real X, in this process: a change of
// the desktop's clipboard reaches the main dialog as one WM_DRAWCLIPBOARD,
// whether another program made it or Kaimoji itself (whose own change comes
// back from the X server and must not count twice).
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdlib>

#include "resources/resource_ids.h"
#include "tests/qt/qt_test.h"
#include "tests/xreal/x_session.h"

namespace xreal {
namespace {

using namespace std::chrono_literals;

XSession* session = nullptr;

class ClipboardXTest : public qt_test::QtTest {
 protected:
  static void SetUpTestSuite() {
    session = new XSession;
    if (!session->Ok()) return;
    // The process's one QApplication is made on first use: on this display.
    setenv("DISPLAY", session->Display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("XDG_RUNTIME_DIR", session->RuntimeDir().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
  }
  static void TearDownTestSuite() {
    delete session;
    session = nullptr;
  }

  void SetUp() override {
    if (!session->Ok()) GTEST_SKIP() << "Xvfb cannot run here";
    ASSERT_FALSE(FindTool("xclip").empty());
    QtTest::SetUp();
  }

  // Another program copies a text.
  void OtherProgramCopies(const std::string& text) const {
    Process put({"xclip", "-selection", "clipboard", "-i"}, session->Env(), text);
    EXPECT_EQ(put.Wait(5s), 0);
  }

  // A step that holds `count` notifications for a while, so a late echo would show.
  qt_test::Step StaysAt(const int& count) {
    auto clock = std::make_shared<QElapsedTimer>();
    return [this, &count, clock] {
      if (!clock->isValid()) clock->start();
      EXPECT_LE(DrawClipboardCount(), count);
      return clock->elapsed() > 500;
    };
  }
};

TEST_F(ClipboardXTest, EveryChangeIsOneNotification) {
  int expected = 0;
  Run({qt_test::Do([&] { expected = DrawClipboardCount(); }),
       qt_test::Do([&] { OtherProgramCopies("name=%8ER%93c"); }),
       qt_test::Until([&] { return DrawClipboardCount() >= expected + 1; }),
       qt_test::Do([&] { expected += 1; }), StaysAt(expected),
       qt_test::Do([&] { QTest::mouseClick(Button(IDC_PASTE), Qt::LeftButton); }),
       qt_test::Until([&] { return Button(IDC_COPY)->isEnabled(); }),
       qt_test::Do([&] { QTest::mouseClick(Button(IDC_COPY), Qt::LeftButton); }),
       qt_test::Until([&] { return DrawClipboardCount() >= expected + 1; }),
       qt_test::Do([&] { expected += 1; }), StaysAt(expected),
       qt_test::Do([&] { OtherProgramCopies("other=1"); }),
       qt_test::Until([&] { return DrawClipboardCount() >= expected + 1; }),
       qt_test::Do([&] { expected += 1; }), StaysAt(expected)});
  EXPECT_EQ(stepsDone, 15u);
}

}  // namespace
}  // namespace xreal
