// Dropped-file input.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "engine/form_decoder.h"
#include "tests/app/form_mail.h"
#include "tests/support/app_test.h"

namespace app_test {
namespace {

constexpr char kKept[] = "kept:\r\n1\r\n\r\n";

class Drop : public AppTest {
 protected:
  // The base set-up runs first, since the decode goes through the dialog it starts. Every test
  // then begins with kKept in the edit box, so a refused drop can be told from one that cleared or
  // replaced the text.
  void SetUp() override {
    AppTest::SetUp();
    Decode("kept=1");
  }
  // The view carries its own length, so contents with a NUL inside are passed on in full. The
  // result is a full path, ready for the list given to Drop.
  std::string File(const std::string& name, std::string_view bytes) const {
    const std::string path = folder.Path(name);
    WriteFile(path, bytes);
    return path;
  }
  TempDir folder;
};

TEST_F(Drop, DecodesTheFirstFileOfTheDropOnly) {
  const FormMail first = RealLookingMail("EUC-JP");
  // The second and third files hold valid form data too: decoding either of them would change the
  // text compared below.
  ASSERT_TRUE(driver.Drop({File("first.txt", first.message), File("second.txt", "b=2"), File("third.txt", "c=3")}));
  EXPECT_EQ(EditText(), first.display);
  EXPECT_EQ(win::LiveDrops(), 0u);
}

// A name cut at 255 bytes would open another file: the one whose name is
// that cut.
TEST_F(Drop, UsesTheFullPathHoweverLong) {
  const std::string path = folder.Path(std::string(250, 'n'));
  // Only a path of more than 256 bytes makes the 255-byte cut a different name in the same folder.
  // Both files exist and hold different fields, so the edit text tells which one was opened.
  ASSERT_GT(path.size(), 256u);
  WriteFile(path, "full=1");
  WriteFile(path.substr(0, 255), "cut=1");
  ASSERT_TRUE(driver.Drop({path}));
  EXPECT_EQ(EditText(), "full:\r\n1\r\n\r\n");
}

TEST_F(Drop, AFileOfUpTo32766BytesIsDecodedWholeUpToItsFirstNul) {
  const FormMail limit = ManyFieldsMail(32766);
  // The NUL case gives its length, 8, because a plain literal would end at the NUL. In the last
  // case the CRLF inside the data is dropped, so "a=1" and "b=2" join into one field "a" with the
  // value "1b=2".
  const struct {
    const char* name;
    std::string bytes;
    std::string display;
  } files[] = {
      {"exactly 32766 bytes", limit.message, limit.display},
      {"a NUL inside", std::string("a=1\0&b=2", 8), "a:\r\n1\r\n\r\n"},
      {"raw bytes, no conversion of line ends", "x\ny\r\na=1\r\nb=2", "a:\r\n1b=2\r\n\r\n"},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    ASSERT_TRUE(driver.Drop({File("mail.txt", file.bytes)}));
    // No message box may be open here: a refused file would also leave the edit text of the round
    // before.
    EXPECT_EQ(driver.OpenBox(), nullptr);
    EXPECT_EQ(EditText(), file.display);
    EXPECT_EQ(win::LiveDrops(), 0u);
  }
}

TEST_F(Drop, AnEmptyFileIsReportedAsNoFormData) {
  ASSERT_TRUE(driver.Drop({File("empty.txt", "")}));
  EXPECT_EQ(Box().text, jconv::FormatErrorText());
  EXPECT_EQ(Box().caption, "Kaimoji");
}

// Refused like a clipboard text of 32K: nothing decoded, nothing cut. The
// true length counts, also past 4 GiB, where 32 bits would see 100 bytes.
TEST_F(Drop, AFileLongerThan32766BytesIsRefusedWithThe32KMessage) {
  const std::string sparse = File("sparse.txt", "a=1");
  // Growing the file this way stores no data for the gap. The size is 4294967396 bytes, of which
  // the low 32 bits alone read 100, well under the limit.
  ASSERT_EQ(truncate(sparse.c_str(), (off_t{1} << 32) + 100), 0);
  // "a=" and 32765 more bytes make 32767, one over the limit.
  for (const std::string& path : {File("long.txt", "a=" + std::string(32765, 'x')), sparse}) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(driver.Drop({path}));
    EXPECT_EQ(Box().text, TooLargeText());
    EXPECT_EQ(Box().caption, "Kaimoji");
    EXPECT_EQ(Box().type, MB_OK | MB_ICONHAND);
    EXPECT_EQ(win::LiveDrops(), 0u);
    driver.Answer(IDOK);
    EXPECT_EQ(EditText(), kKept);
  }
}

// Only a regular file is opened: a FIFO or a device is refused without
// being opened in a way that could wait.
TEST_F(Drop, AFileThatCannotBeOpenedIsNamedInFullAndTheWindowStaysBehind) {
  // Nothing ever writes to this FIFO, so a plain blocking open for reading would hang the test.
  const std::string fifo = folder.Path("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::vector<std::string> paths = {folder.Path(std::string(250, 'm') + "/missing.txt"), folder.path(), fifo,
                                    "/dev/null"};
  // Root may read a file whatever its permission bits, so for root this file would open and the
  // case would not fail.
  if (!RunningAsRoot()) {
    paths.push_back(File("unreadable.txt", "a=1"));
    chmod(paths.back().c_str(), 0200);
  }
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    // Another program is made active before each drop, so the last check of the round can tell
    // whether a refused drop brought the dialog forward.
    driver.SwitchToOtherProgram();
    ASSERT_TRUE(driver.Drop({path}));
    EXPECT_EQ(Box().text, "Could not open file \"" + path + "\"");
    EXPECT_EQ(Box().caption, "KAIMOJI");
    EXPECT_EQ(Box().type, MB_OK);
    driver.Answer(IDOK);
    EXPECT_EQ(win::LiveDrops(), 0u);
    EXPECT_EQ(EditText(), kKept);
    EXPECT_NE(GetActiveWindow(), dialog);
  }
}

TEST_F(Drop, AMinimisedWindowEndsRestoredAndActiveWithTheText) {
  ASSERT_TRUE(driver.Minimize());
  driver.SwitchToOtherProgram();
  ASSERT_TRUE(driver.Drop({File("mail.txt", "a=1")}));
  EXPECT_FALSE(IsIconic(dialog));
  EXPECT_EQ(GetActiveWindow(), dialog);
  EXPECT_EQ(EditText(), "a:\r\n1\r\n\r\n");
}

// The name's string is the first allocation, the read buffer the second,
// the copy of the text the third.
TEST_F(Drop, AReadBufferOrStringThatCannotBeHadShowsString57345) {
  const std::string path = File("mail.txt", "a=1");
  // Taken once the dialog and its kept text exist, so each round has to free exactly what it
  // allocated, also on the failing path.
  const std::size_t blocks = win::LiveBlocks();
  // Allocation 1 is left out because it fails outside the guarded copies and gives the framework's
  // own box, which start_test.cpp covers.
  for (int allocation : {2, 3}) {
    SCOPED_TRACE(allocation);
    win::FailAllocation(allocation);
    ASSERT_TRUE(driver.Drop({path}));
    EXPECT_EQ(Box().text, MemoryErrorText());
    EXPECT_EQ(Box().caption, "KAIMOJI");
    EXPECT_EQ(win::LiveDrops(), 0u);
    driver.Answer(IDOK);
    EXPECT_EQ(EditText(), kKept);
    EXPECT_EQ(win::LiveBlocks(), blocks);
  }
}

}  // namespace
}  // namespace app_test
