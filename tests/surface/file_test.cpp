// The framework's file class on either system: only regular files read,
// 64-bit lengths, and saves that replace a file only once complete.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

#include "platform/afx/CFile.h"
#include "tests/surface/harness.h"

namespace {

namespace fs = std::filesystem;

// A temporary directory for one test, removed with its contents at the end of the scope. The tests
// declare it before their CFile, so the file object is destroyed first.
class Folder {
 public:
  Folder() {
    // Tests run in processes of their own, side by side: the name is random.
    std::random_device random;
    // create_directory returns false when the name is already taken, and another is drawn; other
    // failures throw.
    do {
      path_ = fs::temp_directory_path() / ("kaimoji-surface-" + std::to_string(random()) + std::to_string(random()));
    } while (!fs::create_directory(path_));
  }
  ~Folder() {
    // With an error code, remove_all reports a failure there and doesn't throw out of the
    // destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  // An empty name gives the folder's own path with a separator at its end, which the refusal test
  // uses as its folder row.
  std::string Path(const std::string& name) const { return (path_ / name).string(); }
  // Comparing the whole set also reveals a temporary file that a save left behind.
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) names.insert(entry.path().filename().string());
    return names;
  }

 private:
  fs::path path_;
};

// Binary mode keeps "\r\n" and NUL bytes as they are. A file that can't be opened reads as an
// empty string.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file when
// Put returns.
void Put(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A failed ASSERT_TRUE leaves only this function; the caller runs on to its own checks of the
// contents.
void Save(const std::string& path, const std::string& bytes) {
  CFile file;
  ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::modeReplace));
  file.Write(bytes.data(), bytes.size());
  file.Flush();
  file.Close();
}

constexpr UINT kReadRegular = CFile::modeRead | CFile::shareDenyNone | CFile::modeRegularOnly;

TEST(RegularFile, OpensAFileAndRefusesAFolderOrAMissingName) {
  Folder folder;
  Put(folder.Path("mail.txt"), "a=1");
  struct Case {
    std::string path;
    bool opens;
  };
  const std::vector<Case> cases{
      {folder.Path("mail.txt"), true},
      {folder.Path(""), false},
      {folder.Path("missing.txt"), false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.path);
    CFile file;
    CFileException error;
    EXPECT_EQ(file.Open(test.path.c_str(), kReadRegular, &error), test.opens ? TRUE : FALSE);
    if (!test.opens) {
      EXPECT_NE(error.m_cause, CFileException::none);
    }
  }
}

TEST(RegularFile, ReadsWholeAndTellsTheTrueLength) {
  Folder folder;
  const std::string path = folder.Path("mail.txt");
  // The length is given because the text has a NUL inside; without it the string would end after
  // four bytes.
  Put(path, std::string("a=\x82\xA0\0z", 6));
  CFile file;
  ASSERT_TRUE(file.Open(path.c_str(), kReadRegular));
  EXPECT_EQ(file.GetLength(), 6u);
  char buffer[16] = {};
  // The buffer has room for 16 bytes, so a result of 6 shows that Read stops at the end of the
  // file.
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 6u);
  EXPECT_EQ(std::string(buffer, 6), std::string("a=\x82\xA0\0z", 6));
  file.Close();

  // 4294967301 bytes: a length cut to 32 bits would come out as 5.
  const std::uint64_t beyond32Bits = (std::uint64_t{1} << 32) + 5;
  fs::resize_file(path, beyond32Bits);  // sparse where the file system allows
  ASSERT_TRUE(file.Open(path.c_str(), kReadRegular));
  EXPECT_EQ(file.GetLength(), beyond32Bits);
}

TEST(ReplacingFile, TheTargetChangesOnlyAtClose) {
  Folder folder;
  const std::string path = folder.Path("saved.txt");
  Put(path, "old");
  {
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::modeReplace));
    file.Write("new text", 8);
    file.Flush();
    // Even written and flushed, the new text must not show under the target's name before Close.
    EXPECT_EQ(Contents(path), "old");
    file.Close();
  }
  EXPECT_EQ(Contents(path), "new text");
  EXPECT_EQ(folder.Entries(), (std::set<std::string>{"saved.txt"}));
}

TEST(ReplacingFile, OneNeverClosedLeavesTheOldFileAndNoNewOne) {
  Folder folder;
  const std::string path = folder.Path("saved.txt");
  Put(path, "old");
  {
    // The inner scope destroys the file object without a Close, so the checks below see what its
    // destructor leaves.
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::modeReplace));
    file.Write("new", 3);
  }
  EXPECT_EQ(Contents(path), "old");
  EXPECT_EQ(folder.Entries(), (std::set<std::string>{"saved.txt"}));
}

TEST(ReplacingFile, ANewNameIsCreated) {
  Folder folder;
  Save(folder.Path("new.txt"), "text\r\n");
  EXPECT_EQ(Contents(folder.Path("new.txt")), "text\r\n");
  EXPECT_EQ(folder.Entries(), (std::set<std::string>{"new.txt"}));
}

// Every name of a file with hard links sees the new text, longer or shorter.
TEST(ReplacingFile, AFileWithOtherHardLinksIsWrittenInPlace) {
  Folder folder;
  const std::string path = folder.Path("saved.txt");
  const std::string other = folder.Path("other.txt");
  Put(path, "the old text, longer than the new");
  fs::create_hard_link(path, other);
  // "short" is shorter than the 33 bytes before it, so a write in place that didn't truncate would
  // leave an old tail. The second text then grows the same file.
  for (const std::string& text : {std::string("short"), std::string(100000, 'x')}) {
    SCOPED_TRACE(text.size());
    Save(path, text);
    EXPECT_EQ(Contents(path), text);
    EXPECT_EQ(Contents(other), text);
    // The C runtime of Windows counts no links (its stat says 1); the two
    // names' contents show it there.
    if (surface_test::RunningOn() == surface_test::System::Model) {
      // A new file put under this name would leave the old text under the other one and a count of
      // 1.
      EXPECT_EQ(fs::hard_link_count(path), 2u);
    }
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{"other.txt", "saved.txt"}));
  }
}

}  // namespace
