// The main dialog on the screen: its controls, their texts, their places in
// pixels from the dialog units, their states and the tab order.
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

#include "platform/qt/DialogLayout.h"
#include "platform/qt/FocusRectangle.h"
#include "platform/model/Resources.h"
#include "platform/model/Window.h"
#include "resources/resource_ids.h"
#include "tests/qt/qt_test.h"

namespace qt_test {
namespace {

using WindowTest = QtTest;

// Runs as one step inside the program's event loop. The expected pixels come from the template's
// dialog units and the base units of the dialog's actual font, so the test doesn't depend on one
// font size in pixels.
TEST_F(WindowTest, ControlsStandWhereTheTemplatePutsThemInTheDialogFont) {
  Run({Do([&] {
    const win::DialogTemplate& t = *win::FindDialogTemplate(IDD_CLIPDLG);
    QWidget* dialog = frontEnd->Views().WidgetOf(MainDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(QFontInfo(dialog->font()).family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(dialog->font().pointSize(), 10);
    const qtfront::BaseUnits units = qtfront::BaseUnitsOf(dialog->font());
    // In Windows dialogs a unit is a quarter of the horizontal base unit and an eighth of the
    // vertical one, so values above 4 and 8 make each dialog unit wider and taller than one pixel.
    EXPECT_GT(units.x, 4);
    EXPECT_GT(units.y, 8);
    EXPECT_EQ(dialog->size(), qtfront::PixelsFromDialogUnits(units, 0, 0, 235, 153).size());
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());  // fixed size
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Kaimoji for Windows"));
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(dialog->windowIcon().isNull());
    EXPECT_EQ(dialog->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(dialog->palette().color(QPalette::Active, QPalette::ButtonText), QColor(0, 0, 0));

    const std::vector<HWND> children = win::ChildrenOf(MainDialog());
    // The loop below pairs children with template entries by index, so the counts must agree
    // first. A failed ASSERT leaves only this lambda.
    ASSERT_EQ(children.size(), t.controls.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
      const win::ControlTemplate& c = t.controls[i];
      QWidget* widget = frontEnd->Views().WidgetOf(children[i]);
      ASSERT_NE(widget, nullptr) << i;
      QRect expected = qtfront::PixelsFromDialogUnits(units, c.x, c.y, c.cx, c.cy);
      // Only the size is replaced; the top left corner still comes from the template.
      if (c.kind == win::ControlKind::Static) expected.setSize({32, 32});  // the icon's own size
      EXPECT_EQ(widget->geometry(), expected) << i;
    }
    // The edit box reaches one unit past the client area, as in the template.
    EXPECT_GT(Widget(IDC_EDIT1)->geometry().right(), dialog->width() - 1);
  })});
  // Without this check a run that ended before the step would pass with no expectation evaluated.
  EXPECT_EQ(stepsDone, 1u);
}

// The four buttons that act on text start disabled, while About and Quit start enabled. The labels
// are compared with their ampersands, which mark the mnemonics.
TEST_F(WindowTest, ButtonsShowTheirLabelsAndStartAsTheDesignSays) {
  Run({Do([&] {
    const struct {
      int id;
      const char* text;
      bool enabled;
    } buttons[] = {
        {IDC_PASTE, "Con&vert from Clipboard", false}, {IDC_COPY, "&Copy to Clipboard", false},
        {IDC_CONV, "&EUC to SJIS", false},             {IDC_SAVE, "&Save to File...", false},
        {IDC_ABOUT, "&About...", true},                {IDC_QUIT, "&Quit", true},
    };
    for (const auto& b : buttons) {
      // Stops the lambda before the lines below dereference a null button.
      ASSERT_NE(Button(b.id), nullptr) << b.id;
      EXPECT_EQ(Button(b.id)->text(), QString::fromLatin1(b.text));
      EXPECT_EQ(Button(b.id)->isEnabled(), b.enabled) << b.id;
      EXPECT_FALSE(Button(b.id)->isDefault()) << b.id;
    }
    auto* edit = Edit();
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_EQ(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    // The icon is reached by position, as the last child of the dialog. Should the order change,
    // the cast gives null for another kind of widget and the ASSERT below reports it.
    auto* icon = dynamic_cast<QLabel*>(frontEnd->Views().WidgetOf(win::ChildrenOf(MainDialog()).back()));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->pixmap().size(), QSize(32, 32));
  })});
  EXPECT_EQ(stepsDone, 1u);
}

// Tab walks the enabled tab stops in template order, as the model's dialog
// manager does; the focus starts on the edit box.
TEST_F(WindowTest, TabWalksTheEnabledControlsInTemplateOrder) {
  // Holds the control ids in the order the focus reached them, read back from the focused widget
  // through its model window.
  std::vector<int> seen;
  auto tab = [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
  auto note = [&] { seen.push_back(GetDlgCtrlID(frontEnd->Views().WindowOf(QApplication::focusWidget()))); };
  Run({Until([&] { return QApplication::focusWidget() != nullptr; }), Do(note), Do(tab), Do(note), Do(tab), Do(note),
       Do(tab), Do(note), Do([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab); }), Do(note)});
  // One wait, five notes, three Tabs and one Backtab make ten steps.
  ASSERT_EQ(stepsDone, 10u);
  // The third Tab wraps from Quit to the edit box, and Backtab wraps the other way. The disabled
  // buttons in between never appear.
  EXPECT_EQ(seen, (std::vector<int>{IDC_EDIT1, IDC_ABOUT, IDC_QUIT, IDC_EDIT1, IDC_QUIT}));
}

// Ctrl+Enter must put CR LF into the model's text, while plain Enter must end the program with
// status 0 even though the focus is in a multi-line edit box.
TEST_F(WindowTest, EnterInTheEditBoxEndsTheProgramAndCtrlEnterBreaksTheLine) {
  const int status = Run({Until([&] { return QApplication::focusWidget() == Widget(IDC_EDIT1); }),
                          Do([&] { QTest::keyClicks(Edit(), QStringLiteral("a")); }),
                          Do([&] { QTest::keyClick(Edit(), Qt::Key_Return, Qt::ControlModifier); }),
                          Do([&] { QTest::keyClicks(Edit(), QStringLiteral("b")); }),
                          Do([&] { EXPECT_EQ(ModelText(IDC_EDIT1), "a\r\nb"); }),
                          Do([&] { QTest::keyClick(Edit(), Qt::Key_Return); }),
                          Do([&] { ADD_FAILURE() << "still running after Enter"; })});
  // The wait and the five steps up to plain Enter count; the seventh step only runs, and fails, if
  // the program survives Enter.
  EXPECT_EQ(stepsDone, 6u);
  EXPECT_EQ(status, 0);
}

// The key goes to whichever widget has the focus, not to the Quit button, so the program ends only
// if the mnemonic is routed across the dialog. Two steps finish; a third would report a failure.
TEST_F(WindowTest, AltWithAMnemonicPressesTheButtonThroughTheDialogManager) {
  const int status = Run({Until([&] { return QApplication::focusWidget() != nullptr; }),
                          Do([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::AltModifier); }),
                          Do([&] { ADD_FAILURE() << "still running after Alt+Q"; })});
  EXPECT_EQ(stepsDone, 2u);
  EXPECT_EQ(status, 0);
}

// The focused push button shows a dotted rectangle around its label: renders
// with the focus on About and on Quit differ exactly inside those two
// rectangles, and each rectangle's edge is dotted in the text colour.
TEST_F(WindowTest, TheFocusedButtonShowsADottedRectangleAroundItsLabel) {
  QImage onAbout, onQuit;
  // Sends Tab and then waits until the focus has arrived, so a grab that follows cannot catch the
  // old state. The id is captured by value because the steps run after this lambda has returned.
  auto tabTo = [&](int id) {
    return std::vector<Step>{Do([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }),
                             Until([&, id] { return QApplication::focusWidget() == Widget(id); })};
  };
  // The step keeps a reference to the caller's image, so both images must live until Run has
  // finished.
  auto grab = [&](QImage& image) {
    return Do([&] { image = frontEnd->Views().WidgetOf(MainDialog())->grab().toImage(); });
  };
  std::vector<Step> steps{Until([&] { return QApplication::focusWidget() == Widget(IDC_EDIT1); })};
  for (Step& s : tabTo(IDC_ABOUT)) steps.push_back(s);
  steps.push_back(grab(onAbout));
  for (Step& s : tabTo(IDC_QUIT)) steps.push_back(s);
  steps.push_back(grab(onQuit));
  steps.push_back(Do([&] {
    ASSERT_EQ(onAbout.size(), onQuit.size());
    QPushButton* about = Button(IDC_ABOUT);
    QPushButton* quit = Button(IDC_QUIT);
    const qreal ratio = onAbout.devicePixelRatio();
    // FocusRectOf works in the button's own coordinates; adding the button's position gives dialog
    // coordinates, which the grabbed images share.
    const QRect aboutRect = qtfront::FocusRectOf(*about).translated(about->pos());
    const QRect quitRect = qtfront::FocusRectOf(*quit).translated(quit->pos());
    int differing = 0;
    for (int y = 0; y < onAbout.height(); ++y) {
      for (int x = 0; x < onAbout.width(); ++x) {
        if (onAbout.pixel(x, y) == onQuit.pixel(x, y)) continue;
        ++differing;
        // Images are in device pixels and the rectangles in logical ones. With a ratio of 2, image
        // pixel 101 belongs to logical pixel 50.
        const QPoint p(static_cast<int>(x / ratio), static_cast<int>(y / ratio));
        ASSERT_TRUE(aboutRect.contains(p) || quitRect.contains(p)) << x << ',' << y;
      }
    }
    // Two identical images would pass the loop above, so at least one pixel has to differ.
    EXPECT_GT(differing, 0);
    const QRgb text = QColor(0, 0, 0).rgb();
    // Each image is checked along the top edge of the rectangle that has the focus in it.
    for (const auto& [image, rect] : {std::pair{&onAbout, aboutRect}, std::pair{&onQuit, quitRect}}) {
      int dots = 0;
      for (int x = rect.left(); x <= rect.right(); ++x) {
        dots += image->pixel(static_cast<int>(x * ratio), static_cast<int>(rect.top() * ratio)) == text;
      }
      // Every second pixel should be a dot, with one to spare for where the pattern starts: a
      // width of 41 allows 19 to 21.
      EXPECT_GE(dots, rect.width() / 2 - 1);
      EXPECT_LE(dots, rect.width() / 2 + 1);
    }
  }));
  Run(steps);
  // One wait, two steps for each of the two Tabs, two grabs and the comparison make eight.
  EXPECT_EQ(stepsDone, 8u);
}

}  // namespace
}  // namespace qt_test
