// Files by raw path, and the Save-As dialog with its overwrite question.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/headless/Driver.h"
#include "tests/platform/test_dialog.h"

namespace testing_platform {
namespace {

// A directory for one test, removed with its files when the object goes. Only a flat directory is
// emptied: rmdir fails if anything remains, such as a subdirectory with content.
class TempDirectory {
 public:
  TempDirectory() {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/kaimoji-platform-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TempDirectory() {
    if (DIR* dir = opendir(path.c_str())) {
      while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") std::remove((path + "/" + name).c_str());
      }
      closedir(dir);
    }
    rmdir(path.c_str());
  }
  std::string path;
};

// Reads in binary mode and around CFile, so the check does not depend on the class under test. A
// file that cannot be opened gives an empty string.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A directory counts as accessDenied, while a missing parent directory counts as fileNotFound even
// when creating. Each path is opened again without an error object, which must also just return
// false.
TEST(File, OpenFailsWithoutAnExceptionAndTellsTheCause) {
  TempDirectory dir;
  struct Case {
    std::string path;
    UINT flags;
    int cause;
  };
  const std::vector<Case> cases{
      {dir.path + "/missing", CFile::modeRead, CFileException::fileNotFound},
      {dir.path, CFile::modeRead, CFileException::accessDenied},
      {dir.path + "/no/such/dir/file", CFile::modeCreate | CFile::modeWrite, CFileException::fileNotFound},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.path);
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(test.path.c_str(), test.flags, &error));
    EXPECT_EQ(error.m_cause, test.cause);
    EXPECT_FALSE(file.Open(test.path.c_str(), test.flags));
  }
}

// The names include byte sequences that are not valid UTF-8, and each must reach the file system
// unconverted.
TEST(File, WritesAndReadsRawBytesUnderARawName) {
  TempDirectory dir;
  for (const std::string name : {"caf\xC3\xA9.txt", "caf\xE9.txt", "\x83\x65\x83\x4c\x83\x58\x83\x67.txt"}) {
    SCOPED_TRACE(name);
    std::string path = dir.path + "/" + name;
    // The length is given because the data contains a zero byte, at which a plain literal would
    // end. The line break must come back as the same two bytes.
    const std::string bytes("a\r\n\x82\xA0\0z", 7);
    {
      CFile file;
      ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
      file.Write(bytes.data(), bytes.size());
      file.Flush();
      file.Close();
    }
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0) << "the name is used as its bytes";
    EXPECT_EQ(Contents(path), bytes);

    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    EXPECT_EQ(file.GetLength(), 7u);
    char buffer[16] = {};
    // Asks for 16 bytes and gets the 7 that exist: a short read at the end of the file is no
    // error.
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 7u);
    EXPECT_EQ(std::string(buffer, 7), bytes);
    EXPECT_THROW(file.Write("x", 1), CFileException) << "opened for reading";
  }
}

// On Linux every write to /dev/full fails as if the disk were full, so the error path can be
// tested without filling one.
TEST(File, AWriteThatDoesNotFitThrowsDiskFull) {
  CFile file;
  ASSERT_TRUE(file.Open("/dev/full", CFile::modeWrite));
  try {
    file.Write("abc", 3);
    ADD_FAILURE() << "no exception";
  } catch (const CFileException& error) {
    EXPECT_EQ(error.m_cause, CFileException::diskFull);
  }
}

// The second button runs the Save-As dialog inside its handler. results and paths therefore stay
// empty until DoModal returns, which lets a test tell an open dialog from a finished one.
class SaveAs : public ::testing::Test {
 protected:
  void SetUp() override {
    win::RegisterDialogTemplate(kTestTemplate, &TestTemplate());
    dialog.onSecond = [this] {
      CFileDialog saveAs(FALSE, "TXT", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         "Text Files (*.TXT)|*.TXT|All Files (*.*)|*.*||", &dialog);
      results.push_back(saveAs.DoModal());
      paths.push_back(std::string(saveAs.GetPathName()));
    };
    driver.Start([this] { return dialog.DoModal(); });
  }

  TempDirectory dir;
  std::vector<int> results;
  std::vector<std::string> paths;
  TestDialog dialog;
  headless::Driver driver;
};

// Flags 6 is OFN_OVERWRITEPROMPT (2) plus OFN_HIDEREADONLY (4). The filter string splits at each
// bar into pairs of description and pattern, and the filter index counts from 1. "result" gains
// ".TXT", while "named.log" keeps the extension it has.
TEST_F(SaveAs, ShowsItsSettingsAndAddsTheDefaultExtension) {
  driver.Click(kSecond);
  const headless::SaveAsRecord* open = driver.OpenSaveAs();
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->owner, dialog.m_hWnd);
  EXPECT_EQ(open->defaultExtension, "TXT");
  EXPECT_EQ(open->flags, 6u);
  EXPECT_FALSE(open->showsReadOnlyBox);
  EXPECT_EQ(open->filterIndex, 1);
  ASSERT_EQ(open->filters.size(), 2u);
  EXPECT_EQ(open->filters[0].description, "Text Files (*.TXT)");
  EXPECT_EQ(open->filters[0].pattern, "*.TXT");
  EXPECT_EQ(open->filters[1].pattern, "*.*");
  EXPECT_FALSE(driver.Click(kSecond)) << "the dialog blocks its owner";

  driver.ChooseSavePath(dir.path + "/result");
  EXPECT_EQ(results, (std::vector<int>{IDOK}));
  EXPECT_EQ(paths, (std::vector<std::string>{dir.path + "/result.TXT"}));
  EXPECT_EQ(driver.OpenSaveAs(), nullptr);

  // The answer is laid down before the click, so the dialog finishes without a separate choosing
  // step.
  driver.ScriptSaveAs(dir.path + "/named.log");
  driver.Click(kSecond);
  EXPECT_EQ(paths.back(), dir.path + "/named.log");
}

// Answering No reopens the choice and returns nothing to the program. The second choice, "old",
// has no extension: ".TXT" is added before the check for an existing file, so the question appears
// again, and Yes returns the completed path.
TEST_F(SaveAs, AsksBeforeReplacingAnExistingFile) {
  std::string existing = dir.path + "/old.TXT";
  std::ofstream(existing) << "old";
  driver.Click(kSecond);
  driver.ChooseSavePath(existing);
  const headless::BoxRecord* question = driver.OpenBox();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->type, MB_YESNO | MB_ICONEXCLAMATION);
  EXPECT_NE(question->text.find(existing), std::string::npos);
  driver.Answer(IDNO);
  EXPECT_NE(driver.OpenSaveAs(), nullptr) << "the user chooses again";
  EXPECT_TRUE(results.empty());

  driver.ChooseSavePath(dir.path + "/old");
  ASSERT_NE(driver.OpenBox(), nullptr);
  driver.Answer(IDYES);
  EXPECT_EQ(results, (std::vector<int>{IDOK}));
  EXPECT_EQ(paths, (std::vector<std::string>{existing}));
}

// After Cancel the path is empty, so a caller must look at the result before using the name.
TEST_F(SaveAs, CancelGivesIdcancel) {
  driver.Click(kSecond);
  driver.CancelSaveAs();
  EXPECT_EQ(results, (std::vector<int>{IDCANCEL}));
  EXPECT_EQ(paths, (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace testing_platform
