// Inputs that are no ordinary form mail file: for the window's drop and for
// kaimoji-decode. The window takes only regular files of at most 32766
// bytes and never waits on one; kaimoji-decode reads whatever it is given,
// pipes and FIFOs included, and names what it cannot read (status 2).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/form_decoder.h"
#include "platform/model/Drop.h"
#include "tests/support/app_test.h"

namespace app_test {
namespace {

constexpr off_t kGiB = off_t{1} << 30;

// A file whose stated size is larger than what a read gives, as if it had
// shrunk between the size and the read: the kernel's files report a page.
constexpr char kShorterThanStated[] = "/sys/kernel/mm/transparent_hugepage/enabled";

std::string Sparse(const TempDir& folder, off_t size) {
  const std::string path = folder.Path("sparse-" + std::to_string(size));
  WriteFile(path, "");
  if (truncate(path.c_str(), size) != 0) throw std::runtime_error("truncate");
  return path;
}

std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class DropBadFile : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Decode("kept=1");
  }
  TempDir folder;
};

TEST_F(DropBadFile, ASparseFileOfOneGibibyteIsRefusedWithThe32KMessage) {
  ASSERT_TRUE(driver.Drop({Sparse(folder, kGiB)}));
  EXPECT_EQ(Box().text, TooLargeText());
  driver.Answer(IDOK);
  EXPECT_EQ(win::LiveDrops(), 0u);
  EXPECT_EQ(EditText(), "kept:\r\n1\r\n\r\n");
}

TEST_F(DropBadFile, AFileShorterThanItsStatedSizeGivesWhatCanBeRead) {
  const std::string content = ReadAll(kShorterThanStated);
  struct stat info {};
  if (stat(kShorterThanStated, &info) != 0 || static_cast<std::size_t>(info.st_size) <= content.size()) {
    GTEST_SKIP() << "no file here states more bytes than it gives";
  }
  ASSERT_TRUE(driver.Drop({kShorterThanStated}));
  // The text holds no "=": it is shown as it stands, with the format error.
  EXPECT_EQ(Box().text, jconv::FormatErrorText());
  driver.Answer(IDOK);
  EXPECT_EQ(EditText(), content);
  EXPECT_EQ(win::LiveDrops(), 0u);
}

// kaimoji-decode as a process: its status, standard output and standard
// error. A run that takes longer than a minute is killed and fails.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

Outcome RunDecoder(const TempDir& folder, const std::vector<std::string>& arguments, int input = -1) {
  const std::string out = folder.Path("stdout"), err = folder.Path("stderr");
  // Everything the child needs is made before the fork: another thread may
  // hold the allocator's lock at that moment.
  std::vector<char*> argv{const_cast<char*>(KAIMOJI_DECODE)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    dup2(input >= 0 ? input : open("/dev/null", O_RDONLY), STDIN_FILENO);
    dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
    dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
    execv(KAIMOJI_DECODE, argv.data());
    _exit(127);
  }
  Outcome outcome;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      ADD_FAILURE() << "kaimoji-decode did not end within a minute";
      return outcome;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  outcome.out = ReadAll(out);
  outcome.err = ReadAll(err);
  return outcome;
}

constexpr char kDecoded[] = "a:\r\n1\r\n\r\n";

TEST(DecoderBadFile, WhatCannotBeReadIsNamedWithStatus2) {
  TempDir folder;
  std::vector<std::string> paths = {folder.path(), folder.Path("missing.txt")};
  if (!RunningAsRoot()) {
    paths.push_back(folder.Path("unreadable.txt"));
    WriteFile(paths.back(), "a=1");
    chmod(paths.back().c_str(), 0200);
  }
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    const Outcome outcome = RunDecoder(folder, {path});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find(path), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out, "");
  }
}

TEST(DecoderBadFile, ReadsAFifoAPipeAndStandardInputToTheirEnd) {
  TempDir folder;
  const std::string fifo = folder.Path("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&] { WriteFile(fifo, "a=1"); });
  EXPECT_EQ(RunDecoder(folder, {fifo}).out, kDecoded);
  writer.join();

  for (const char* name : {"-", "/dev/stdin"}) {
    SCOPED_TRACE(name);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(write(ends[1], "a=1", 3), 3);
    close(ends[1]);
    const Outcome outcome = RunDecoder(folder, {name}, ends[0]);
    close(ends[0]);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, kDecoded);
  }
}

TEST(DecoderBadFile, ABinaryFileIsReadUpToItsFirstNul) {
  TempDir folder;
  const std::string path = folder.Path("binary");
  WriteFile(path, std::string("a=1\0&b=2\xFF\0\x01", 11));
  const Outcome outcome = RunDecoder(folder, {path});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, kDecoded);
}

// All zero bytes: the text is empty, so no form data, and nothing is shown.
TEST(DecoderBadFile, ASparseFileOfOneGibibyteEndsAsAnEmptyText) {
  TempDir folder;
  const Outcome outcome = RunDecoder(folder, {Sparse(folder, kGiB)});
  EXPECT_EQ(outcome.status, 1) << outcome.err;
  EXPECT_EQ(outcome.out, "");
}

TEST(DecoderBadFile, AFileShorterThanItsStatedSizeGivesWhatCanBeRead) {
  const std::string content = ReadAll(kShorterThanStated);
  if (content.empty()) GTEST_SKIP() << "no file here states more bytes than it gives";
  TempDir folder;
  const Outcome outcome = RunDecoder(folder, {kShorterThanStated});
  EXPECT_EQ(outcome.status, 1) << outcome.err;
  EXPECT_EQ(outcome.out, content);
}

}  // namespace
}  // namespace app_test
