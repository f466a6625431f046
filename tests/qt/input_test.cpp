// Input on the screen: the clipboard both ways, typing, drops.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <fstream>

#include "platform/qt/Cp932.h"
#include "platform/model/Clipboard.h"
#include "platform/model/EditControl.h"
#include "platform/model/Focus.h"
#include "platform/model/Window.h"
#include "resources/resource_ids.h"
#include "tests/qt/qt_test.h"

namespace qt_test {
namespace {

using InputTest = QtTest;

// 山田 in Shift-JIS, percent-encoded, after two mail lines.
const QString kForm = QStringLiteral("From: a@example.jp\nSubject: form\nname=%8ER%93c&mail=a%40b.jp\n");

// Typed text that no key of QTest's table gives (an input method's, say).
void TypeText(QWidget* target, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
}

void PutText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

QMimeData* UriList(const QByteArray& uris) {
  auto* data = new QMimeData;
  data->setData(QStringLiteral("text/uri-list"), uris);
  return data;
}

// A drop as the desktop delivers it, on a widget of the window.
void DropOn(QWidget* target, QMimeData* data) {
  const QPoint at = target->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  delete data;
}

TEST_F(InputTest, ConvertShowsTheDecodedJapaneseOnceWithTheCaretAtTheEnd) {
  Run({Do([&] { PutText(kForm); }), Until([&] { return Button(IDC_PASTE)->isEnabled(); }),
       Do([&] { QTest::mouseClick(Button(IDC_PASTE), Qt::LeftButton); }), Until([&] {
         return Edit()->toPlainText() == QString::fromUtf8("name:\n山田\n\nmail:\na@b.jp\n\n");
       }),
       Do([&] {
         EXPECT_EQ(Edit()->TextUpdates(), 1);
         EXPECT_EQ(Edit()->textCursor().position(), Edit()->toPlainText().size());
         EXPECT_TRUE(Button(IDC_COPY)->isEnabled());
         EXPECT_TRUE(Button(IDC_SAVE)->isEnabled());
       })});
  EXPECT_EQ(stepsDone, 5u);
}

// 8,191 fields in 32,767 bytes: the widget is updated once, when the decoder
// lets the edit box draw again.
TEST_F(InputTest, ADecodeOfEightThousandFieldsUpdatesTheWidgetOnce) {
  QString message;
  for (int i = 0; i < 8191; ++i) message += QStringLiteral("a=b&");
  message.chop(1);
  while (message.size() < 32767) message += QLatin1Char('x');
  Run({Do([&] { PutText(message); }), Until([&] { return Button(IDC_PASTE)->isEnabled(); }),
       Do([&] { QTest::mouseClick(Button(IDC_PASTE), Qt::LeftButton); }),
       Until([&] { return !Edit()->Bytes().empty(); }), Do([&] {
         EXPECT_EQ(Edit()->TextUpdates(), 1);
         EXPECT_EQ(Edit()->Bytes(), ModelText(IDC_EDIT1));
         EXPECT_EQ(Edit()->horizontalScrollBar()->maximum(), 0);
         EXPECT_TRUE(Edit()->textCursor().atEnd());
         EXPECT_TRUE(Edit()->viewport()->rect().contains(Edit()->cursorRect()));  // scrolled into view
         // The scroll bar counts lines: each value shows its line at the top.
         QScrollBar* bar = Edit()->verticalScrollBar();
         EXPECT_GE(bar->maximum(), 3 * 8191 - 20);
         const QString text = Edit()->toPlainText();
         for (int line : {0, 1, 100, 4000, 12345, bar->maximum()}) {
           bar->setValue(line);
           const int at = Edit()->cursorForPosition(QPoint(2, 2)).position();
           EXPECT_EQ(QStringView(text).left(at).count(QLatin1Char('\n')), line) << line;
         }
       })});
  EXPECT_EQ(stepsDone, 5u);
}

// Text the user did not touch keeps its bytes, a lone CR and bytes that are
// no character included; what is typed becomes Shift-JIS.
TEST_F(InputTest, TypingChangesOnlyWhatWasTyped) {
  const std::string kept = "a\rb\x80\x82" "c\r\n" + Sjis("日本");
  Run({Do([&] { SetWindowText(GetDlgItem(MainDialog(), IDC_EDIT1), kept.c_str()); }),
       Until([&] { return Edit()->Bytes() == kept; }), Do([&] {
         QTextCursor cursor = Edit()->textCursor();
         cursor.setPosition(1);
         Edit()->setTextCursor(cursor);
         TypeText(Edit(), QString::fromUtf8("語"));
       }),
       Do([&] {
         EXPECT_EQ(ModelText(IDC_EDIT1), "a" + Sjis("語") + kept.substr(1));
         QTextCursor cursor = Edit()->textCursor();
         cursor.movePosition(QTextCursor::End);
         Edit()->setTextCursor(cursor);
         QTest::keyClick(Edit(), Qt::Key_Backspace);
       }),
       Do([&] {
         EXPECT_EQ(ModelText(IDC_EDIT1), "a" + Sjis("語") + kept.substr(1, kept.size() - 3));
         EXPECT_EQ(Edit()->TextUpdates(), 1);  // typing never puts the text up again
       })});
  EXPECT_EQ(stepsDone, 5u);
}

// Paste takes the exact bytes when the clipboard offers them; copying from
// the widget offers them beside the Unicode text.
TEST_F(InputTest, PasteAndCopyInTheEditBoxKeepTheExactBytes) {
  const std::string odd = "x\r\x80" + Sjis("表") + "\r\n";
  Run({Do([&] {
         auto* data = new QMimeData;
         data->setText(QStringLiteral("unused"));
         data->setData(qtfront::kShiftJisMime, QByteArray::fromStdString(odd));
         QGuiApplication::clipboard()->setMimeData(data);
       }),
       Do([&] {
         Edit()->setFocus();
         QTest::keyClick(Edit(), Qt::Key_V, Qt::ControlModifier);
       }),
       Do([&] {
         EXPECT_EQ(ModelText(IDC_EDIT1), odd);
         Edit()->selectAll();
         QTest::keyClick(Edit(), Qt::Key_C, Qt::ControlModifier);
       }),
       Do([&] {
         const QMimeData* data = QGuiApplication::clipboard()->mimeData();
         EXPECT_EQ(data->data(qtfront::kShiftJisMime).toStdString(), odd);
         EXPECT_EQ(data->text(), QString::fromUtf8("x\r\uFFFD表\n"));
         EXPECT_EQ(win::ClipboardBytes(CF_TEXT), odd);  // the model took the copy as another program's
       })});
  EXPECT_EQ(stepsDone, 4u);
}

// Every character with two forms (the IBM extensions of rows ED and EE, the
// NEC row-13 duplicates) is shown and copied as itself and keeps its bytes
// through typing elsewhere, Copy and a paste of the bytes.
TEST_F(InputTest, CharactersWithTwoFormsAreShownCopiedAndKeptAsTheyAre) {
  std::string pairs;
  QString shown;
  for (int lead : {0x87, 0xED, 0xEE, 0xFA, 0xFB, 0xFC}) {
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const std::string two{static_cast<char>(lead), static_cast<char>(trail)};
      const QString text = qtfront::EditTextFromBytes(two);
      if (text.size() != 1 || qtfront::BytesFromEditText(text) == two) continue;
      pairs += two;
      shown += text;
    }
  }
  ASSERT_GT(pairs.size(), 600u);
  const std::string text = pairs + "\r\n";
  Run({Do([&] { SetWindowText(GetDlgItem(MainDialog(), IDC_EDIT1), text.c_str()); }),
       Until([&] { return Button(IDC_COPY)->isEnabled(); }), Do([&] {
         EXPECT_EQ(Edit()->toPlainText(), shown + QLatin1Char('\n'));
         QTextCursor cursor = Edit()->textCursor();
         cursor.movePosition(QTextCursor::End);
         Edit()->setTextCursor(cursor);
         TypeText(Edit(), QStringLiteral("z"));
       }),
       Do([&] {
         EXPECT_EQ(ModelText(IDC_EDIT1), text + "z");
         QTest::mouseClick(Button(IDC_COPY), Qt::LeftButton);
       }),
       Do([&] {
         const QMimeData* data = QGuiApplication::clipboard()->mimeData();
         ASSERT_NE(data, nullptr);
         EXPECT_EQ(data->text(), shown + QStringLiteral("\nz"));
         EXPECT_EQ(data->data(qtfront::kShiftJisMime).toStdString(), text + "z");
         QTextCursor cursor = Edit()->textCursor();
         cursor.setPosition(1);
         Edit()->setTextCursor(cursor);
         Edit()->setFocus();
         QTest::keyClick(Edit(), Qt::Key_V, Qt::ControlModifier);
       }),
       Do([&] { EXPECT_EQ(ModelText(IDC_EDIT1), pairs.substr(0, 2) + text + "z" + pairs.substr(2) + "\r\nz"); })});
  EXPECT_EQ(stepsDone, 6u);
}

// A decoded value with such characters (as EUC-JP forms of 髙 or 﨑 become)
// shows them, and the model keeps their bytes.
TEST_F(InputTest, ConvertShowsCharactersWithTwoForms) {
  Run({Do([&] { PutText(QStringLiteral("a=%ED%A4%87%90%EE%E0%ED%95")); }),
       Until([&] { return Button(IDC_PASTE)->isEnabled(); }),
       Do([&] { QTest::mouseClick(Button(IDC_PASTE), Qt::LeftButton); }),
       Until([&] { return !Edit()->Bytes().empty(); }), Do([&] {
         EXPECT_EQ(Edit()->toPlainText(), QString::fromUtf8("a:\n惕≒髙﨑\n\n"));
         EXPECT_EQ(ModelText(IDC_EDIT1), "a:\r\n\xED\xA4\x87\x90\xEE\xE0\xED\x95\r\n\r\n");
       })});
  EXPECT_EQ(stepsDone, 5u);
}

// Copy puts Unicode text and the exact bytes on the desktop's clipboard,
// selects all without scrolling; the viewer hears of it once; Convert then
// gets the same bytes back.
TEST_F(InputTest, CopyGivesUnicodeAndTheExactBytesAndOneNotification) {
  const std::string bytes = "k:\r\n" + Sjis("山田") + "\x80\r\n";
  int notifiedBefore = 0;
  int scroll = 0;
  std::string text;
  for (int i = 0; i < 60; ++i) text += "line\r\n";
  text += bytes;
  Run({Do([&] { SetWindowText(GetDlgItem(MainDialog(), IDC_EDIT1), text.c_str()); }),
       Until([&] { return Button(IDC_COPY)->isEnabled(); }), Do([&] {
         Edit()->verticalScrollBar()->setValue(3);
         scroll = Edit()->verticalScrollBar()->value();
         notifiedBefore = DrawClipboardCount();
         QTest::mouseClick(Button(IDC_COPY), Qt::LeftButton);
       }),
       Do([&] {
         const QMimeData* data = QGuiApplication::clipboard()->mimeData();
         ASSERT_NE(data, nullptr);
         EXPECT_EQ(data->data(qtfront::kShiftJisMime).toStdString(), text);
         EXPECT_TRUE(data->text().endsWith(QString::fromUtf8("k:\n山田\uFFFD\n")));
         EXPECT_FALSE(data->text().contains(QLatin1Char('\r')));
         EXPECT_EQ(DrawClipboardCount(), notifiedBefore + 1);
         EXPECT_EQ(Edit()->textCursor().selectedText().size(), Edit()->toPlainText().size());
         EXPECT_EQ(Edit()->verticalScrollBar()->value(), scroll);
         EXPECT_EQ(win::ClipboardBytes(CF_TEXT), text);
       })});
  EXPECT_EQ(stepsDone, 4u);
}

TEST_F(InputTest, AnotherProgramsChangeIsOneNotificationAndPrefersTheShiftJisBytes) {
  int before = 0;
  Run({Do([&] { before = DrawClipboardCount(); }), Do([&] {
         auto* data = new QMimeData;
         data->setText(QStringLiteral("not this"));
         data->setData(qtfront::kShiftJisMime, QByteArray("a=%82%A0\x82\xA0"));
         QGuiApplication::clipboard()->setMimeData(data);
       }),
       Do([&] {
         EXPECT_EQ(DrawClipboardCount(), before + 1);
         EXPECT_EQ(win::ClipboardBytes(CF_TEXT), "a=%82%A0\x82\xA0");
         EXPECT_TRUE(Button(IDC_PASTE)->isEnabled());
         PutText(QString::fromUtf8("x=あ\u00E9\n"));
       }),
       Do([&] {
         EXPECT_EQ(DrawClipboardCount(), before + 2);
         EXPECT_EQ(win::ClipboardBytes(CF_TEXT), "x=" + Sjis("あ") + "?\r\n");
         QGuiApplication::clipboard()->setImage(QImage(2, 2, QImage::Format_RGB32));
       }),
       Do([&] {
         EXPECT_EQ(DrawClipboardCount(), before + 3);
         EXPECT_FALSE(Button(IDC_PASTE)->isEnabled());
       })});
  EXPECT_EQ(stepsDone, 5u);
}

// A drop on the edit box reaches the dialog, inserts no URL, and lists the
// raw paths in order: the first one is decoded; a minimised window comes back.
TEST_F(InputTest, ADropOnTheEditBoxDecodesTheFirstFileAndRestoresTheWindow) {
  const std::string dir = ScratchDir();
  const std::string first = dir + "/form \xE3\x81\x82.txt";
  const std::string second = dir + "/other.txt";
  WriteFile(first, "name=%8ER%93c");
  WriteFile(second, "other=1");
  Run({Do([&] { frontEnd->Views().WidgetOf(MainDialog())->showMinimized(); }),
       Until([&] { return IsIconic(MainDialog()) != 0; }), Do([&] {
         const QByteArray uris = "file://" + QByteArray::fromStdString(dir) + "/form%20%E3%81%82.txt\r\nfile://" +
                                 QByteArray::fromStdString(second) + "\r\n";
         DropOn(Edit()->viewport(), UriList(uris));
       }),
       Until([&] { return !Edit()->Bytes().empty(); }), Do([&] {
         EXPECT_EQ(Edit()->toPlainText(), QString::fromUtf8("name:\n山田\n\n"));
         EXPECT_FALSE(IsIconic(MainDialog()));
         EXPECT_FALSE(frontEnd->Views().WidgetOf(MainDialog())->isMinimized());
         EXPECT_EQ(GetActiveWindow(), MainDialog());
       })});
  EXPECT_EQ(stepsDone, 5u);
}

TEST_F(InputTest, DropPathsAreRawBytesInTheOrderTheDropListsThem) {
  QMimeData data;
  data.setData(QStringLiteral("text/uri-list"), "# comment\r\nfile:///tmp/b%FF%20c\r\nfile://host/tmp/a\r\nhttp://x/y\r\n");
  EXPECT_EQ(qtfront::LocalPathsOf(data), (std::vector<std::string>{"/tmp/b\xFF c", "/tmp/a"}));
}

}  // namespace
}  // namespace qt_test
