// Modal boxes on the screen: message boxes, the Save-As dialog and the About
// box, driven through their widgets while the model's loop goes on.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <fstream>

#include "platform/qt/ModalBoxes.h"
#include "platform/model/Window.h"
#include "resources/resource_ids.h"
#include "tests/qt/qt_test.h"

namespace qt_test {
namespace {

using BoxesTest = QtTest;

// Plays a file manager's drop on the widget's centre. The URL is percent-encoded, so a name like
// あ<img src=x> travels as %E3%81%82%3Cimg%20src=x%3E, and the line ends in CR LF as the uri-list
// format wants.
void DropPath(QWidget* target, const std::string& path) {
  auto* data = new QMimeData;
  data->setData(QStringLiteral("text/uri-list"), QUrl::fromLocalFile(QString::fromStdString(path)).toEncoded() + "\r\n");
  const QPoint at = target->rect().center();
  // Qt hands a drop to the widget that accepted the drag enter before it, so the two events go in
  // this order.
  QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  // The events only point to the data and do not own it. It has to live until the second
  // sendEvent, which delivers directly, has returned.
  delete data;
}

// An empty string stands for a button the box does not have, so a missing button fails a check on
// its text and does not crash the test.
QString ButtonText(const QMessageBox* box, QMessageBox::StandardButton which) {
  return box->button(which) ? box->button(which)->text() : QString();
}

// A box looks like the main dialog: its font and colours, and plain buttons
// with the labels given, no icons on them.
void ExpectTheDialogsLook(const QMessageBox* box, const QWidget* dialog, const QStringList& labels) {
  EXPECT_EQ(box->font(), dialog->font());
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText}) {
    EXPECT_EQ(box->palette().color(role), dialog->palette().color(role)) << role;
  }
  QStringList shown;
  for (const QAbstractButton* button : box->buttons()) {
    shown << button->text();
    EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
    EXPECT_EQ(button->font(), dialog->font());
  }
  // The box's own button order depends on the platform's layout, so the labels are compared
  // sorted. A caller must pass its list sorted too, as "&No" before "&Yes"; the "&" of the
  // shortcut is part of the text.
  shown.sort();
  EXPECT_EQ(shown, labels);
}

// A file named like markup is shown as it is named; while the box is open the
// clipboard's notification still reaches the dialog.
TEST_F(BoxesTest, MessageBoxesShowPlainTextAndTheModelGoesOnMeanwhile) {
  // The path names no existing file, which brings up the error box. The name mixes a UTF-8
  // character with a tag, so wrong decoding or reading it as markup would change the text shown.
  const std::string missing = ScratchDir() + "/\xE3\x81\x82<img src=x>";
  int before = 0;
  // Run takes the steps in order: Do acts, Until waits for its condition. An action and the check
  // of its effect stand in different steps where the effect needs the event loop to turn in
  // between.
  Run({Do([&] { DropPath(Edit()->viewport(), missing); }), Until([&] { return frontEnd->OpenMessageBox(); }), Do([&] {
         QMessageBox* box = frontEnd->OpenMessageBox();
         EXPECT_EQ(box->windowTitle(), QStringLiteral("KAIMOJI"));
         // With Qt's default, AutoText, the box could take the "<img" in the file name for rich
         // text and leave it out of what is shown.
         EXPECT_EQ(box->textFormat(), Qt::PlainText);
         EXPECT_EQ(box->text(), QStringLiteral("Could not open file \"") + QString::fromStdString(missing) + '"');
         EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
         EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
         EXPECT_TRUE(box->isModal());
         // Read just before the clipboard changes, so that notifications from start-up or from
         // earlier steps do not count. The next step expects exactly one more.
         before = DrawClipboardCount();
         QGuiApplication::clipboard()->setText(QStringLiteral("a=1"));
       }),
       Do([&] {
         EXPECT_EQ(DrawClipboardCount(), before + 1);
         EXPECT_TRUE(Button(IDC_PASTE)->isEnabled());
         QTest::mouseClick(frontEnd->OpenMessageBox()->button(QMessageBox::Ok), Qt::LeftButton);
       }),
       Do([&] { EXPECT_EQ(frontEnd->OpenMessageBox(), nullptr); })});
  // Checks inside a step that never ran cannot fail, so the count proves that the run got to its
  // end: here one Until and four Do steps.
  EXPECT_EQ(stepsDone, 5u);
}

// Text without any form data still enables Paste, since the button goes by the clipboard holding
// text; the complaint comes only after the click. The wait before the click matters because a
// disabled button ignores the mouse.
TEST_F(BoxesTest, TheFormatErrorHasTheStopIcon) {
  Run({Do([&] { QGuiApplication::clipboard()->setText(QStringLiteral("no form data")); }),
       Until([&] { return Button(IDC_PASTE)->isEnabled(); }),
       Do([&] { QTest::mouseClick(Button(IDC_PASTE), Qt::LeftButton); }),
       Until([&] { return frontEnd->OpenMessageBox(); }), Do([&] {
         QMessageBox* box = frontEnd->OpenMessageBox();
         EXPECT_EQ(box->windowTitle(), QStringLiteral("Kaimoji"));
         EXPECT_EQ(box->text(), QString::fromUtf8("URL形式のデータではありません"));
         EXPECT_EQ(box->icon(), QMessageBox::Critical);
         ExpectTheDialogsLook(box, frontEnd->Views().WidgetOf(MainDialog()), {QStringLiteral("OK")});
         QTest::keyClick(box, Qt::Key_Escape);  // Esc answers a box with only OK
       }),
       Do([&] { EXPECT_EQ(frontEnd->OpenMessageBox(), nullptr); })});
  EXPECT_EQ(stepsDone, 6u);
}

// A box's text can mix two encodings: the message in Shift-JIS and a file name in UTF-8. Taken as
// Shift-JIS throughout, the name's bytes E3 81 82 would give one wrong kanji from E3 81 and a lead
// byte cut off, 82. BoxText is therefore told which parts are names.
TEST_F(BoxesTest, BoxTextDecodesOnlyTheFileNamesFromTheFileSystemEncoding) {
  const std::string name = "/tmp/\xE3\x81\x82";  // "あ" in UTF-8
  EXPECT_EQ(qtfront::BoxText(Sjis("開く: ") + name, {name}), QString::fromUtf8("開く: /tmp/あ"));
}

// Save-As: two filters that match regardless of case, TXT added to a name
// without an extension, the model's overwrite question, the exact bytes.
TEST_F(BoxesTest, SaveAsWritesTheExactBytesAndAsksBeforeReplacing) {
  const QString dir = QDir(QString::fromStdString(ScratchDir())).filePath(QStringLiteral("save_as"));
  // An out.TXT left by an earlier run would bring up the overwrite question at the first save,
  // where no step answers it.
  QDir(dir).removeRecursively();
  QDir().mkpath(dir);
  // lower.txt matches the filter *.TXT only if case is ignored, and other.dat does not match it at
  // all. Each temporary stream closes at the end of its statement, so the files are complete
  // before the dialog lists them.
  std::ofstream((dir + "/lower.txt").toStdString()) << "x";
  std::ofstream((dir + "/other.dat").toStdString()) << "x";
  // A lone CR and the byte 0x80, which is no valid Shift-JIS, would not survive a line-end or
  // character conversion on the way to the file.
  const std::string text = "k:\r\n" + Sjis("山田") + "\r\x80\r\n";
  const std::string saved = (dir + "/out.TXT").toStdString();
  // Types a name and presses Return in the dialog that is open now. The object names used here and
  // below belong to the widgets of Qt's own file dialog; a native one has no such children. The
  // ASSERT leaves only this lambda, not the whole test.
  auto choose = [&](const QString& name) {
    QFileDialog* dialog = frontEnd->OpenSaveAs();
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);
  };
  // Lists the names the user can pick in the dialog's current folder. Without a view the loop does
  // not start and the list is empty, so a wait on it just goes on.
  auto shownNames = [&] {
    QFileDialog* dialog = frontEnd->OpenSaveAs();
    auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
    QStringList names;
    for (int row = 0; view && row < view->model()->rowCount(view->rootIndex()); ++row) {
      const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
      // Qt's file model can keep files the filter rejects as disabled rows, so a row counts only
      // if it is enabled.
      if (view->model()->flags(index) & Qt::ItemIsEnabled) names << index.data().toString();
    }
    return names;
  };
  Run({Do([&] { SetWindowText(GetDlgItem(MainDialog(), IDC_EDIT1), text.c_str()); }),
       Until([&] { return Button(IDC_SAVE)->isEnabled(); }),
       Do([&] { QTest::mouseClick(Button(IDC_SAVE), Qt::LeftButton); }),
       Until([&] { return frontEnd->OpenSaveAs() && frontEnd->OpenSaveAs()->isVisible(); }), Do([&] {
         QFileDialog* dialog = frontEnd->OpenSaveAs();
         auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
         ASSERT_NE(types, nullptr);
         ASSERT_EQ(types->count(), 2);
         EXPECT_EQ(types->itemText(0), QStringLiteral("Text Files (*.TXT)"));
         EXPECT_EQ(types->itemText(1), QStringLiteral("All Files (*.*)"));
         EXPECT_EQ(types->currentIndex(), 0);
         EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
         EXPECT_TRUE(dialog->isModal());
         // The folder is read in the background. The next step waits for lower.txt before
         // other.dat is checked, as a list still empty would pass that check without proving
         // anything.
         dialog->setDirectory(dir);
       }),
       Until([&] { return shownNames().contains(QStringLiteral("lower.txt")); }),
       Do([&] { EXPECT_FALSE(shownNames().contains(QStringLiteral("other.dat"))); }),
       Do([&] { choose(QStringLiteral("out")); }), Until([&] { return !frontEnd->OpenSaveAs(); }),
       Do([&] { EXPECT_EQ(ReadFile(saved), text); }),
       Do([&] {
         // Different contents make the last comparison meaningful: if Yes did not replace the
         // file, "old" would still be there and not the text saved the first time.
         std::ofstream(saved) << "old";
         QTest::mouseClick(Button(IDC_SAVE), Qt::LeftButton);
       }),
       Until([&] { return frontEnd->OpenSaveAs() && frontEnd->OpenSaveAs()->isVisible(); }),
       Do([&] { frontEnd->OpenSaveAs()->setDirectory(dir); }), Do([&] { choose(QStringLiteral("out.TXT")); }),
       Until([&] { return frontEnd->OpenMessageBox(); }), Do([&] {
         QMessageBox* question = frontEnd->OpenMessageBox();
         EXPECT_EQ(question->windowTitle(), QStringLiteral("Save As"));
         // The question names the full path with its extension; the wording after it is left open.
         EXPECT_TRUE(question->text().startsWith(QString::fromStdString(saved)));
         EXPECT_EQ(question->icon(), QMessageBox::Warning);
         EXPECT_FALSE(ButtonText(question, QMessageBox::Yes).isEmpty());
         EXPECT_FALSE(ButtonText(question, QMessageBox::No).isEmpty());
         ExpectTheDialogsLook(question, frontEnd->Views().WidgetOf(MainDialog()),
                              {QStringLiteral("&No"), QStringLiteral("&Yes")});
         QTest::mouseClick(question->button(QMessageBox::Yes), Qt::LeftButton);
       }),
       Until([&] { return !frontEnd->OpenSaveAs() && !frontEnd->OpenMessageBox(); }),
       Do([&] { EXPECT_EQ(ReadFile(saved), text); })});
  // Eighteen steps cover both saves: ten up to the first file's bytes, then eight for the second
  // save with its question.
  EXPECT_EQ(stepsDone, 18u);
}

// Esc does not answer the overwrite question (it has no such answer); No
// opens the Save-As dialog again for another name; Cancel then ends it all.
TEST_F(BoxesTest, NoToTheOverwriteQuestionAsksForAnotherName) {
  const QString dir = QDir(QString::fromStdString(ScratchDir())).filePath(QStringLiteral("save_again"));
  QDir(dir).removeRecursively();
  QDir().mkpath(dir);
  const std::string existing = (dir + "/kept.TXT").toStdString();
  // The contents are the witness: the edit box holds "new", so any write on the way through No and
  // Cancel would show at the end.
  std::ofstream(existing) << "old";
  Run({Do([&] { SetWindowText(GetDlgItem(MainDialog(), IDC_EDIT1), "new"); }),
       Until([&] { return Button(IDC_SAVE)->isEnabled(); }),
       Do([&] { QTest::mouseClick(Button(IDC_SAVE), Qt::LeftButton); }),
       Until([&] { return frontEnd->OpenSaveAs() && frontEnd->OpenSaveAs()->isVisible(); }), Do([&] {
         QFileDialog* dialog = frontEnd->OpenSaveAs();
         dialog->setDirectory(dir);
         auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
         // Typed without its extension, yet the question must come up: TXT has to be added before
         // the dialog looks for an existing file, since only kept.TXT is there.
         edit->setText(QStringLiteral("kept"));
         QTest::keyClick(edit, Qt::Key_Return);
       }),
       Until([&] { return frontEnd->OpenMessageBox(); }),
       Do([&] { QTest::keyClick(frontEnd->OpenMessageBox(), Qt::Key_Escape); }), Do([&] {
         // Runs in a step after the key press, so the box has had its chance to close. The ASSERT
         // also keeps the next line from using a null box.
         ASSERT_NE(frontEnd->OpenMessageBox(), nullptr);  // still asking
         QTest::mouseClick(frontEnd->OpenMessageBox()->button(QMessageBox::No), Qt::LeftButton);
       }),
       Until([&] { return frontEnd->OpenSaveAs() && frontEnd->OpenSaveAs()->isVisible(); }), Do([&] {
         // The question must be gone by the time the dialog is back, not left open behind it.
         EXPECT_EQ(frontEnd->OpenMessageBox(), nullptr);
         frontEnd->OpenSaveAs()->reject();
       }),
       Until([&] { return !frontEnd->OpenSaveAs(); }), Do([&] { EXPECT_EQ(ReadFile(existing), "old"); })});
  EXPECT_EQ(stepsDone, 12u);
}

// The About box is a dialog of the model, not a QMessageBox, so it is found as the new top dialog
// and its widgets are looked up by window handle. The handle is set in the waiting step and used
// by the later ones.
TEST_F(BoxesTest, TheAboutBoxOpensCentredOverTheDialogWithTheFocusOnOk) {
  HWND about = nullptr;
  Run({Do([&] { QTest::mouseClick(Button(IDC_ABOUT), Qt::LeftButton); }),
       Until([&] {
         about = TopDialog();
         return about != MainDialog() && frontEnd->Views().WidgetOf(about) &&
                frontEnd->Views().WidgetOf(about)->isVisible();
       }),
       Do([&] {
         QWidget* box = frontEnd->Views().WidgetOf(about);
         QWidget* main = frontEnd->Views().WidgetOf(MainDialog());
         EXPECT_EQ(box->windowTitle(), QStringLiteral("Kaimoji"));
         // Allows for rounding when the sizes differ by an odd number of pixels: manhattanLength
         // adds both axes, so one pixel off in each direction gives 2 and still passes.
         EXPECT_LE((box->geometry().center() - main->geometry().center()).manhattanLength(), 2);
         EXPECT_EQ(box->font().pointSize(), 9);
         EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
         EXPECT_FALSE(box->windowFlags() & Qt::WindowMinimizeButtonHint);
         EXPECT_EQ(QApplication::focusWidget(), frontEnd->Views().WidgetOf(GetDlgItem(about, IDOK)));
         // The cast gives null both for a missing widget and for one of another class; the ASSERT
         // after it stops the step in either case.
         auto* help = dynamic_cast<qtfront::EditWidget*>(frontEnd->Views().WidgetOf(GetDlgItem(about, IDC_HELPTEXT)));
         ASSERT_NE(help, nullptr);
         EXPECT_TRUE(help->isReadOnly());
         EXPECT_TRUE(help->toPlainText().startsWith(QStringLiteral("\n        _/_/_/ Kaimoji for Windows _/_/_/\n")));
         const std::string before = help->Bytes();
         QTest::keyClicks(help, QStringLiteral("typed"));
         EXPECT_EQ(help->Bytes(), before);
         // A maximum above 0 means the text is longer than the view, so there is something to
         // scroll.
         EXPECT_GT(help->verticalScrollBar()->maximum(), 0);
         bool version = false;
         for (QLabel* label : box->findChildren<QLabel*>()) version |= label->text() == QStringLiteral("Kaimoji for Windows v1.1.5");
         EXPECT_TRUE(version);
         // Sent to whichever widget has the focus, as a real key would be. The last step then
         // waits until the main dialog is on top again.
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
       }),
       Until([&] { return TopDialog() == MainDialog(); })});
  EXPECT_EQ(stepsDone, 4u);
}

// The read-only help text takes the usual keys: Ctrl+End and Ctrl+Home go to
// the end and the start, Page Down, arrows and Shift select; typing does not.
TEST_F(BoxesTest, TheHelpTextTakesTheUsualKeys) {
  HWND about = nullptr;
  qtfront::EditWidget* help = nullptr;
  // Makes a step that presses one key. The step runs after this call has returned, so the key and
  // modifiers are copied, while help is taken by reference: it is still null when the list of
  // steps is built.
  auto key = [&](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    return Do([&, k, mods] { QTest::keyClick(help, k, mods); });
  };
  // Makes a step that checks cursor and scroll position; a negative number stands for the end.
  // characterCount includes the closing paragraph mark, so the last cursor position is one less:
  // for "ab" the count is 3 and the end is 2.
  auto at = [&](int position, int scroll) {
    return Do([&, position, scroll] {
      EXPECT_EQ(help->textCursor().position(), position < 0 ? help->document()->characterCount() - 1 : position);
      EXPECT_EQ(help->verticalScrollBar()->value(), scroll < 0 ? help->verticalScrollBar()->maximum() : scroll);
    });
  };
  Run({Do([&] { QTest::mouseClick(Button(IDC_ABOUT), Qt::LeftButton); }),
       Until([&] {
         about = TopDialog();
         // Set anew at each poll. While the main dialog is still on top it is null, so the wait
         // goes on until the help text exists and is visible.
         help = about == MainDialog() ? nullptr
                                      : dynamic_cast<qtfront::EditWidget*>(
                                            frontEnd->Views().WidgetOf(GetDlgItem(about, IDC_HELPTEXT)));
         return help && help->isVisible();
       }),
       Do([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }),
       Until([&] { return QApplication::focusWidget() == help; }),
       key(Qt::Key_End, Qt::ControlModifier), at(-1, -1),
       key(Qt::Key_Home, Qt::ControlModifier), at(0, 0),
       key(Qt::Key_PageDown), Do([&] {
         EXPECT_GT(help->textCursor().position(), 0);
         EXPECT_GT(help->verticalScrollBar()->value(), 0);
       }),
       key(Qt::Key_Home, Qt::ControlModifier), key(Qt::Key_Down),
       key(Qt::Key_End, Qt::ShiftModifier), Do([&] {
         // The text begins with an empty line, so Down from the start reaches the second line, and
         // Shift+End selects it whole with its eight leading blanks.
         EXPECT_EQ(help->textCursor().selectedText(), QStringLiteral("        _/_/_/ Kaimoji for Windows _/_/_/"));
         const std::string before = help->Bytes();
         QTest::keyClicks(help, QStringLiteral("x"));
         // With a line selected, either key would replace or delete it in an editable box, so
         // unchanged bytes show that both are refused.
         QTest::keyClick(help, Qt::Key_Backspace);
         EXPECT_EQ(help->Bytes(), before);
         // The focus is in the help text here, not on OK, and Esc must still close the box.
         QTest::keyClick(help, Qt::Key_Escape);
       }),
       Until([&] { return TopDialog() == MainDialog(); })});
  EXPECT_EQ(stepsDone, 15u);
}

}  // namespace
}  // namespace qt_test
