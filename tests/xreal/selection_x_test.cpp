// A middle click in the edit box on real X, in this process: it pastes the X
// selection (PRIMARY) at the clicked place with the bytes that Ctrl+V gives
// for the same text on the clipboard; a slow owner's text comes there while
// the window answers; an owner that does not answer, or answers late, holds
// up nothing and pastes nothing; a read-only box pastes nothing; the
// program's own selection is pasted as Qt pastes it.
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <QTextCursor>

#include "platform/qt/Cp932.h"
#include "resources/resource_ids.h"
#include "tests/xreal/qt_on_x.h"

namespace xreal {
namespace {

using qt_test::Do;
using qt_test::Step;
using qt_test::Until;

// How long the window may take to answer while the owner is asked: well
// below XClipboard::kAnswerTime, which a wait for the owner would take.
constexpr qint64 kAnswersWithinMs = 500;

class SelectionXTest : public QtOnXTest {
 protected:
  // The place in the edit box where the caret stands before unit `position`.
  static QPoint PointOf(qtfront::EditWidget* edit, int position) {
    QTextCursor cursor(edit->document());
    cursor.setPosition(position);
    return edit->cursorRect(cursor).center();
  }

  static void MiddleClick(qtfront::EditWidget* edit, QPoint at) {
    QTest::mouseClick(edit->viewport(), Qt::MiddleButton, Qt::NoModifier, at);
  }

  // The edit box's text replaced by typed text (Ctrl+A also makes it this
  // program's selection).
  void TypeOverAll(const QString& text) const {
    Edit()->setFocus();
    QTest::keyClick(Edit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Edit(), text);
  }

  // The steps by which another program copies `text` to the clipboard and,
  // once the window has heard of it, Ctrl+V over the whole text leaves its
  // bytes in `pasted`.
  void PasteByCtrlV(const std::string& text, std::string& pasted, std::vector<Step>& steps) {
    auto heard = std::make_shared<int>(0);
    steps.push_back(Do([=, this] {
      *heard = DrawClipboardCount();
      OtherProgramCopies("clipboard", text);
    }));
    steps.push_back(Until([=, this] { return DrawClipboardCount() > *heard; }));
    steps.push_back(Do([&pasted, this] {
      TypeOverAll(QString());
      QTest::keyClick(Edit(), Qt::Key_V, Qt::ControlModifier);
      pasted = Edit()->Bytes();
    }));
  }

  // No program of this process holds the selection any more.
  static Step SelectionTaken() {
    return Until([] { return !QGuiApplication::clipboard()->ownsSelection(); });
  }
};

// Each text goes on the clipboard and then on the selection: the middle
// click between "ab" and "cd" pastes what Ctrl+V pasted, the caret after it.
TEST_F(SelectionXTest, AMiddleClickPastesAnotherProgramsSelectionWhereItClicks) {
  struct Case {
    std::string text;
    std::string pasted;  // by Ctrl+V
  };
  std::vector<Case> cases = {
      {"x=1&y=2", {}},
      {"名前=山田&mail=a@b.jp", {}},
      {"行1\n行2", {}},
      {"😀=1", {}},                       // no form in code page 932
      {std::string("p=1\0tail", 8), {}},  // up to its NUL
      // Beyond a megabyte xclip sends its text in parts (INCR).
      {"名=山" + std::string(1, '\0') + std::string(3u << 20, 'x'), {}},
  };
  std::vector<Step> steps;
  for (Case& c : cases) {
    PasteByCtrlV(c.text, c.pasted, steps);
    steps.push_back(Do([&c, this] {
      EXPECT_FALSE(c.pasted.empty());
      TypeOverAll(QStringLiteral("abcd"));
      OtherProgramCopies("primary", c.text);
    }));
    steps.push_back(SelectionTaken());
    steps.push_back(Do([this] { MiddleClick(Edit(), PointOf(Edit(), 2)); }));
    steps.push_back(Until([&c, this] { return Edit()->Bytes() == "ab" + c.pasted + "cd"; }));
    steps.push_back(Until([this] { return ModelText(IDC_EDIT1) == Edit()->Bytes(); }));
    steps.push_back(Do([&c, this] {
      EXPECT_EQ(Edit()->textCursor().position(), 2 + qtfront::EditTextFromBytes(c.pasted).size());
    }));
  }
  Run(steps);
  EXPECT_EQ(stepsDone, steps.size());
  EXPECT_EQ(cases[0].pasted, "x=1&y=2");
  EXPECT_EQ(cases[1].pasted, qt_test::Sjis("名前=山田&mail=a@b.jp"));
  EXPECT_EQ(cases[4].pasted, "p=1");
  EXPECT_EQ(cases[5].pasted, qt_test::Sjis("名=山"));
}

// An owner that never answers, one that offers text and never sends it, and
// one that sends it after the time is up: the click returns at once, a key
// typed meanwhile is taken at once, and nothing is pasted, also later.
// A slow owner's text comes at the clicked place, where the text typed
// meanwhile before it has moved that place.
TEST_F(SelectionXTest, ASlowOwnersTextComesAtTheClickedPlaceWhileTheWindowAnswers) {
  std::unique_ptr<Process> owner;
  auto clock = std::make_shared<QElapsedTimer>();
  std::vector<Step> steps = {
      Do([this] { TypeOverAll(QStringLiteral("abcd")); }),
      Do([&owner] { owner = StuckOwnerTakes("slow", "primary"); }),
      SelectionTaken(),
      Do([clock, this] {
        clock->start();
        MiddleClick(Edit(), PointOf(Edit(), 2));
        EXPECT_LT(clock->elapsed(), kAnswersWithinMs) << "the click waited for the owner";
      }),
      Do([this] {
        QTest::keyClick(Edit(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(Edit(), QStringLiteral("z"));
      }),
      Until([this] { return Edit()->Bytes() == "zabslow=1cd"; }),
      Until([this] { return ModelText(IDC_EDIT1) == Edit()->Bytes(); }),
      Do([this] { EXPECT_EQ(Edit()->textCursor().position(), 9); }),
  };
  Run(steps);
  EXPECT_EQ(stepsDone, steps.size());
}

TEST_F(SelectionXTest, AStuckOwnersSelectionHoldsUpNothingAndPastesNothing) {
  std::vector<std::unique_ptr<Process>> owners;
  std::vector<Step> steps;
  for (const char* mode : {"silent", "promises", "late"}) {
    auto clock = std::make_shared<QElapsedTimer>();
    steps.push_back(Do([this] { TypeOverAll(QStringLiteral("abcd")); }));
    steps.push_back(Do([&owners, mode] { owners.push_back(StuckOwnerTakes(mode, "primary")); }));
    steps.push_back(SelectionTaken());
    steps.push_back(Do([clock, mode, this] {
      SCOPED_TRACE(mode);
      clock->start();
      MiddleClick(Edit(), PointOf(Edit(), 2));
      EXPECT_LT(clock->elapsed(), kAnswersWithinMs) << "the click waited for the owner";
    }));
    steps.push_back(Do([clock, mode, this] {
      SCOPED_TRACE(mode);
      EXPECT_LT(clock->elapsed(), kAnswersWithinMs) << "the window did not answer meanwhile";
      QTest::keyClicks(Edit(), QStringLiteral("e"));
      EXPECT_EQ(Edit()->Bytes(), "abecd");
    }));
    // Past the owner's time and past the late one's answer.
    steps.push_back(Until([clock, mode, this] {
      SCOPED_TRACE(mode);
      EXPECT_EQ(Edit()->Bytes(), "abecd");
      return clock->elapsed() > 3000;
    }));
    steps.push_back(Do([this] { EXPECT_EQ(ModelText(IDC_EDIT1), "abecd"); }));
  }
  Run(steps);
  EXPECT_EQ(stepsDone, steps.size());
}

// The About box's help text, with a text on the selection and with a stuck
// owner: nothing is pasted, and the click asks no owner.
TEST_F(SelectionXTest, AReadOnlyBoxPastesNothing) {
  HWND about = nullptr;
  std::string before;
  std::unique_ptr<Process> owner;
  auto clock = std::make_shared<QElapsedTimer>();
  auto help = [&] {
    return dynamic_cast<qtfront::EditWidget*>(frontEnd->Views().WidgetOf(GetDlgItem(about, IDC_HELPTEXT)));
  };
  const std::function<void()> selections[] = {
      [] { OtherProgramCopies("primary", "x=1"); },
      [&] { owner = StuckOwnerTakes("silent", "primary"); },
  };
  std::vector<Step> steps = {Do([&] { QTest::mouseClick(Button(IDC_ABOUT), Qt::LeftButton); }), Until([&] {
                               about = TopDialog();
                               return about != MainDialog() && help() && help()->isVisible();
                             })};
  for (const std::function<void()>& select : selections) {
    steps.push_back(Do(select));
    steps.push_back(SelectionTaken());
    steps.push_back(Do([&] {
      ASSERT_TRUE(help()->isReadOnly());
      before = help()->Bytes();
      clock->start();
      MiddleClick(help(), PointOf(help(), 1));
      EXPECT_LT(clock->elapsed(), kAnswersWithinMs) << "the click waited for the owner";
    }));
    steps.push_back(Until([&] {
      EXPECT_EQ(help()->Bytes(), before);
      return clock->elapsed() > 300;
    }));
  }
  steps.push_back(Do([&] { QTest::keyClick(help(), Qt::Key_Escape); }));
  steps.push_back(Until([&] { return TopDialog() == MainDialog(); }));
  Run(steps);
  EXPECT_EQ(stepsDone, steps.size());
}

// Selected in the box itself, the text is Qt's to paste: its exact bytes.
TEST_F(SelectionXTest, AMiddleClickPastesThisProgramsOwnSelectionAsItsBytes) {
  std::string pasted;
  std::vector<Step> steps;
  PasteByCtrlV("名前=山田", pasted, steps);
  steps.push_back(Do([this] {
    QTest::keyClick(Edit(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->ownsSelection());
    MiddleClick(Edit(), PointOf(Edit(), Edit()->toPlainText().size()));
  }));
  steps.push_back(Until([&] { return Edit()->Bytes() == pasted + pasted; }));
  Run(steps);
  EXPECT_EQ(stepsDone, steps.size());
  EXPECT_EQ(pasted, qt_test::Sjis("名前=山田"));
}

}  // namespace
}  // namespace xreal
