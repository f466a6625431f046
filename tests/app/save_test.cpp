// Saving the edit text: exactly its bytes, a file replaced only once the new
// one is complete, and each failure told as such.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "tests/app/failing_file_calls.h"
#include "tests/app/form_mail.h"
#include "tests/support/app_test.h"

namespace app_test {
namespace {

constexpr char kOld[] = "the old contents\r\n";

class Save : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Decode(mail.message);
  }
  // Presses Save and chooses `path` in the Save-As dialog.
  void SaveAs(const std::string& path) {
    driver.ScriptSaveAs(path);
    ASSERT_TRUE(driver.Click(IDC_SAVE));
  }
  std::set<std::string> FolderEntries() const {
    std::set<std::string> names;
    DIR* dir = opendir(folder.path().c_str());
    while (dirent* entry = readdir(dir)) names.insert(entry->d_name);
    closedir(dir);
    return names;
  }
  void ExpectBox(const char* text, UINT type) {
    EXPECT_EQ(Box().text, text);
    EXPECT_EQ(Box().caption, "Kaimoji");
    EXPECT_EQ(Box().type, type);
    EXPECT_EQ(driver.Beeps(), std::vector<UINT>{0});
    driver.Answer(IDOK);
  }

  FormMail mail = RealLookingMail("CP932");
  TempDir folder;
};

TEST_F(Save, WritesExactlyTheEditBytesToANameGivenTheExtensionTxt) {
  SaveAs(folder.Path("form"));
  EXPECT_EQ(driver.OpenBox(), nullptr);
  EXPECT_EQ(ReadFile(folder.Path("form.TXT")), mail.display);

  const headless::SaveAsRecord& asked = driver.SaveAsDialogs().back();
  EXPECT_EQ(asked.owner, dialog);
  EXPECT_EQ(asked.defaultExtension, "TXT");
  EXPECT_EQ(asked.flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  EXPECT_FALSE(asked.showsReadOnlyBox);
  ASSERT_EQ(asked.filters.size(), 2u);
  EXPECT_EQ(asked.filters[0].description, "Text Files (*.TXT)");
  EXPECT_EQ(asked.filters[0].pattern, "*.TXT");
  EXPECT_EQ(asked.filters[1].description, "All Files (*.*)");
  EXPECT_EQ(asked.filters[1].pattern, "*.*");
  EXPECT_EQ(asked.filterIndex, 1);
}

TEST_F(Save, WritesATextOfMoreThan65535Bytes) {
  const FormMail large = ManyFieldsMail(32767);
  Decode(large.message);
  SaveAs(folder.Path("large.txt"));
  EXPECT_EQ(ReadFile(folder.Path("large.txt")), large.display);
}

TEST_F(Save, CancellingWritesNothing) {
  driver.ScriptSaveAs(std::nullopt);
  ASSERT_TRUE(driver.Click(IDC_SAVE));
  EXPECT_EQ(FolderEntries(), (std::set<std::string>{".", ".."}));
  EXPECT_TRUE(driver.Boxes().empty());
}

// The Save-As dialog asks first; the file then takes the new text and keeps
// its permission bits, and no other file is left in its folder.
TEST_F(Save, AsksBeforeReplacingAFileThenReplacesItKeepingItsModeAndOwner) {
  const std::string path = folder.Path("old.txt");
  WriteFile(path, kOld);
  chmod(path.c_str(), 0640);
  // Only root can give a file away, and only then keep another's owner.
  const uid_t owner = RunningAsRoot() ? 65534 : geteuid();
  ASSERT_EQ(chown(path.c_str(), owner, static_cast<gid_t>(-1)), 0);
  ASSERT_TRUE(driver.Click(IDC_SAVE));
  driver.ChooseSavePath(path);
  ASSERT_NE(driver.OpenBox(), nullptr);
  EXPECT_EQ(Box().text, path + " already exists.\nDo you want to replace it?");
  driver.Answer(IDYES);
  EXPECT_EQ(ReadFile(path), mail.display);
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(status.st_uid, owner);
  EXPECT_EQ(FolderEntries(), (std::set<std::string>{".", "..", "old.txt"}));
}

TEST_F(Save, ThroughASymbolicLinkReplacesTheFileItPointsTo) {
  WriteFile(folder.Path("target.txt"), kOld);
  ASSERT_EQ(symlink("target.txt", folder.Path("link.txt").c_str()), 0);
  driver.ScriptBoxAnswers({IDYES});
  SaveAs(folder.Path("link.txt"));
  EXPECT_EQ(ReadFile(folder.Path("target.txt")), mail.display);
  struct stat status {};
  ASSERT_EQ(lstat(folder.Path("link.txt").c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
}

// A file with other names is the same file under each: the save writes it
// in place, so every name sees the new text, whether it is longer or shorter
// than the old one.
TEST_F(Save, OverAFileWithOtherHardLinksWritesItInPlaceForEveryName) {
  const std::string path = folder.Path("old.txt");
  const std::string other = folder.Path("other.txt");
  for (const std::string& old : {std::string(kOld), std::string(3 * mail.display.size(), 'o')}) {
    SCOPED_TRACE(old.size());
    std::remove(other.c_str());
    WriteFile(path, old);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(link(path.c_str(), other.c_str()), 0);
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    driver.ScriptBoxAnswers({IDYES});
    SaveAs(path);
    EXPECT_EQ(driver.OpenBox(), nullptr);
    EXPECT_EQ(ReadFile(path), mail.display);
    EXPECT_EQ(ReadFile(other), mail.display);
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{".", "..", "old.txt", "other.txt"}));
  }
}

// The new text goes to a new file first: a save that fails there leaves the
// linked file whole under both names.
TEST_F(Save, AFailedWriteOverAFileWithOtherHardLinksKeepsItWhole) {
  const std::string path = folder.Path("old.txt");
  WriteFile(path, kOld);
  ASSERT_EQ(link(path.c_str(), folder.Path("other.txt").c_str()), 0);
  for (FileCall call : {FileCall::Write, FileCall::Fsync, FileCall::Close}) {
    driver.ClearRecords();
    driver.ScriptBoxAnswers({IDYES});
    driver.ScriptSaveAs(path);
    FailNextFileCall(call, EIO);
    ASSERT_TRUE(driver.Click(IDC_SAVE));
    ExpectBox("File Write Error.", MB_OK);
    EXPECT_EQ(ReadFile(path), kOld);
    EXPECT_EQ(ReadFile(folder.Path("other.txt")), kOld);
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{".", "..", "old.txt", "other.txt"}));
  }
}

// A write, flush or close that fails leaves the old file as it was and no
// new file behind.
TEST_F(Save, AFailedWriteFlushOrCloseReportsFileWriteErrorAndKeepsTheOldFile) {
  const struct {
    const char* what;
    FileCall call;
    int error;
  } failures[] = {
      {"write, disk full", FileCall::Write, ENOSPC},
      {"write, I/O error", FileCall::Write, EIO},
      {"flush", FileCall::Fsync, EIO},
      {"close", FileCall::Close, EIO},
  };
  const std::string path = folder.Path("old.txt");
  WriteFile(path, kOld);
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.what);
    driver.ClearRecords();
    driver.ScriptBoxAnswers({IDYES});
    driver.ScriptSaveAs(path);
    FailNextFileCall(failure.call, failure.error);
    ASSERT_TRUE(driver.Click(IDC_SAVE));
    ExpectBox("File Write Error.", MB_OK);
    EXPECT_EQ(ReadFile(path), kOld);
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{".", "..", "old.txt"}));
  }
}

// A real limit on the size of files: the write stops short with EFBIG.
TEST_F(Save, AWriteStoppedByAFileSizeLimitReportsFileWriteError) {
  const std::string path = folder.Path("old.txt");
  WriteFile(path, kOld);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const rlimit small{mail.display.size() / 2, saved.rlim_max};
  const sighandler_t handler = signal(SIGXFSZ, SIG_IGN);
  driver.ScriptBoxAnswers({IDYES});
  driver.ScriptSaveAs(path);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool clicked = driver.Click(IDC_SAVE);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, handler);
  ASSERT_TRUE(clicked);
  ExpectBox("File Write Error.", MB_OK);
  EXPECT_EQ(ReadFile(path), kOld);
  EXPECT_EQ(FolderEntries(), (std::set<std::string>{".", "..", "old.txt"}));
}

TEST_F(Save, ATargetThatCannotBeWrittenReportsFileOpenError) {
  const std::string fifo = folder.Path("pipe.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::vector<std::string> targets = {folder.Path("missing/form.txt"), fifo, folder.path() + "/."};
  if (!RunningAsRoot()) {
    targets.push_back(folder.Path("read-only.txt"));
    WriteFile(targets.back(), kOld);
    chmod(targets.back().c_str(), 0444);
  }
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    driver.ClearRecords();
    driver.ScriptBoxAnswers({IDYES});
    SaveAs(target);
    ExpectBox("File Open Error", MB_OK | MB_ICONEXCLAMATION);
  }
  if (!RunningAsRoot()) {
    EXPECT_EQ(ReadFile(folder.Path("read-only.txt")), kOld);
  }
  EXPECT_FALSE(std::filesystem::exists(folder.Path("missing")));
}

// A device or a FIFO with a reader is written directly, never replaced.
TEST_F(Save, ADeviceOrAFifoWithAReaderIsWrittenDirectly) {
  const std::string fifo = folder.Path("pipe.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string device = folder.Path("null.dev");
  if (RunningAsRoot()) {
    ASSERT_EQ(mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  } else {
    ASSERT_EQ(symlink("/dev/null", device.c_str()), 0);
  }
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  for (const std::string& target : {fifo, device}) {
    driver.ScriptBoxAnswers({IDYES});
    SaveAs(target);
    EXPECT_EQ(driver.OpenBox(), nullptr) << target;
  }
  std::string got(mail.display.size() + 1, '\0');
  got.resize(static_cast<std::size_t>(std::max<ssize_t>(0, read(reader, got.data(), got.size()))));
  close(reader);
  EXPECT_EQ(got, mail.display);
  struct stat status {};
  ASSERT_EQ(stat(device.c_str(), &status), 0);
  EXPECT_TRUE(S_ISCHR(status.st_mode));
}

// Where the folder takes no new file, the file is cut and written in place.
TEST_F(Save, InAFolderThatTakesNoNewFileTheFileIsWrittenInPlace) {
  if (RunningAsRoot()) GTEST_SKIP() << "root may write in any folder";
  const std::string path = folder.Path("old.txt");
  WriteFile(path, kOld);
  chmod(folder.path().c_str(), 0555);
  driver.ScriptBoxAnswers({IDYES});
  SaveAs(path);
  EXPECT_EQ(driver.OpenBox(), nullptr);
  EXPECT_EQ(ReadFile(path), mail.display);
}

// The path's string is the first allocation, the buffer for the text the
// second; neither touches a file.
TEST_F(Save, AStringOrBufferThatCannotBeHadShowsString57345AndWritesNothing) {
  const std::string path = folder.Path("old.txt");
  WriteFile(path, kOld);
  for (int allocation : {1, 2}) {
    SCOPED_TRACE(allocation);
    driver.ScriptBoxAnswers({IDYES});
    driver.ScriptSaveAs(path);
    win::FailAllocation(allocation);
    ASSERT_TRUE(driver.Click(IDC_SAVE));
    EXPECT_EQ(Box().text, MemoryErrorText());
    EXPECT_EQ(Box().caption, "KAIMOJI");
    driver.Answer(IDOK);
    EXPECT_EQ(ReadFile(path), kOld);
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{".", "..", "old.txt"}));
    EXPECT_EQ(EditText(), mail.display);
  }
}

}  // namespace
}  // namespace app_test
