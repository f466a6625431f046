// The clipboard-viewer notification on real X, in this process: a change of
// the desktop's clipboard reaches the main dialog as one WM_DRAWCLIPBOARD,
// whether another program made it or Kaimoji itself (whose own change comes
// back from the X server and must not count twice).
#include <QElapsedTimer>
#include <QTest>

#include "resources/resource_ids.h"
#include "tests/xreal/qt_on_x.h"

namespace xreal {
namespace {

class ClipboardXTest : public QtOnXTest {
 protected:
  void OtherProgramCopies(const std::string& text) const { QtOnXTest::OtherProgramCopies("clipboard", text); }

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
