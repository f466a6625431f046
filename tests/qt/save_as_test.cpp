// The Save-As dialog takes a typed name as one name, quotes and all: the
// file is written exactly where the name says, or the save says it cannot.
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <ostream>

#include "platform/model/Window.h"
#include "resources/resource_ids.h"
#include "tests/qt/qt_test.h"

namespace qt_test {
namespace {

using SaveAsTest = QtTest;

// The folder's names, sorted.
QStringList Names(const QString& dir) { return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

struct TypedName {
  const char* name;     // of the case
  const char* typed;    // in the folder shown, unless it starts with "/"
  const char* written;  // the name in that folder, or empty: nothing is written
};

// GoogleTest finds this by argument-dependent lookup and shows the typed name in its output
// instead of the struct's raw bytes.
void PrintTo(const TypedName& c, std::ostream* out) { *out << c.typed; }

class TypedNameTest : public QtTest, public ::testing::WithParamInterface<TypedName> {};

TEST_P(TypedNameTest, IsOneNameQuotesAndAll) {
  const QString dir = QDir(QString::fromStdString(ScratchDir())).filePath(QStringLiteral("save_quotes"));
  // Every case uses this same folder within one process, so files of an earlier case would
  // otherwise turn up in Names.
  QDir(dir).removeRecursively();
  QDir().mkpath(dir);
  // DIR stands for the folder's absolute path, known only at run time; a name without it stays
  // relative to the folder the dialog shows.
  const QString typed = QString::fromUtf8(GetParam().typed).replace(QStringLiteral("DIR"), dir);
  const QString written = QString::fromUtf8(GetParam().written);
  QString shown;
  Run({Do([&] { SetWindowText(GetDlgItem(MainDialog(), IDC_EDIT1), "text"); }),
       Until([&] { return Button(IDC_SAVE)->isEnabled(); }),
       Do([&] { QTest::mouseClick(Button(IDC_SAVE), Qt::LeftButton); }),
       Until([&] { return frontEnd->OpenSaveAs() && frontEnd->OpenSaveAs()->isVisible(); }), Do([&] {
         QFileDialog* dialog = frontEnd->OpenSaveAs();
         dialog->setDirectory(dir);
         // Found by the object name inside Qt's own dialog. A failed ASSERT only leaves this
         // lambda, so the step still counts as done.
         auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
         ASSERT_NE(edit, nullptr);
         edit->setText(typed);
         QTest::keyClick(edit, Qt::Key_Return);
       }),
       Until([&] { return !frontEnd->OpenSaveAs(); }), Do([&] {
         // The text is kept before Return dismisses the box; with no box open, shown stays empty,
         // which the success cases expect.
         if (QMessageBox* box = frontEnd->OpenMessageBox()) {
           shown = box->text();
           QTest::keyClick(box, Qt::Key_Return);
         }
       })});
  // All seven steps ran, four Do and three Until; a smaller count means one timed out or the
  // program ended early.
  EXPECT_EQ(stepsDone, 7u);
  if (written.isEmpty()) {
    // The refused case must report the error and also leave the folder empty, so the missing
    // subfolder was not created either.
    EXPECT_EQ(shown, QStringLiteral("File Open Error"));
    EXPECT_EQ(Names(dir), QStringList());
  } else {
    EXPECT_EQ(shown, QString());
    // Comparing the whole list also rules out a stray second file, as when "a" "b".txt is split
    // into two names.
    EXPECT_EQ(Names(dir), QStringList{written});
    EXPECT_EQ(ReadFile((dir + "/" + written).toStdString()), "text");
  }
}

// The lambda at the end turns each case's name into the test's suffix, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(SaveAs, TypedNameTest,
                         ::testing::Values(TypedName{"FullPath", "DIR/\"q\".txt", "\"q\".txt"},
                                           TypedName{"NoExtension", "say \"hi\"", "say \"hi\".TXT"},  // the model adds TXT
                                           TypedName{"NotTwoNames", "\"a\" \"b\".txt", "\"a\" \"b\".txt"},
                                           TypedName{"NoSuchFolder", "DIR/missing/\"q\".txt", ""},
                                           TypedName{"NoQuotes", "plain.txt", "plain.txt"}),
                         [](const ::testing::TestParamInfo<TypedName>& param) { return std::string(param.param.name); });

// A typed name with quotes that names a folder opens it, as any folder name does.
TEST_F(SaveAsTest, AQuotedFolderNameOpensTheFolder) {
  const QString dir = QDir(QString::fromStdString(ScratchDir())).filePath(QStringLiteral("save_quoted_folder"));
  QDir(dir).removeRecursively();
  // Makes the parent and the subfolder in one call; the quotes are part of the subfolder's name.
  QDir().mkpath(dir + "/\"sub\"");
  Run({Do([&] { SetWindowText(GetDlgItem(MainDialog(), IDC_EDIT1), "text"); }),
       Until([&] { return Button(IDC_SAVE)->isEnabled(); }),
       Do([&] { QTest::mouseClick(Button(IDC_SAVE), Qt::LeftButton); }),
       Until([&] { return frontEnd->OpenSaveAs() && frontEnd->OpenSaveAs()->isVisible(); }), Do([&] {
         QFileDialog* dialog = frontEnd->OpenSaveAs();
         dialog->setDirectory(dir);
         auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
         edit->setText(QStringLiteral("\"sub\""));
         // Return on a folder's name moves the dialog into it rather than accepting, so the next
         // step expects the dialog still open.
         QTest::keyClick(edit, Qt::Key_Return);
       }),
       Do([&] {
         ASSERT_NE(frontEnd->OpenSaveAs(), nullptr);
         EXPECT_EQ(frontEnd->OpenSaveAs()->directory().absolutePath(), dir + "/\"sub\"");
         // Cancels the dialog so that the program can go on; nothing has been saved, which the
         // empty folder confirms at the end.
         frontEnd->OpenSaveAs()->reject();
       }),
       Until([&] { return !frontEnd->OpenSaveAs(); })});
  EXPECT_EQ(stepsDone, 7u);
  EXPECT_EQ(Names(dir + "/\"sub\""), QStringList());
}

}  // namespace
}  // namespace qt_test
