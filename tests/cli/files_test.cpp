// Files: unreadable input and unwritable output give status 2 and a message
// that names them; -o replaces OUT only with a whole text.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <thread>

#include "expected_text.h"
#include "run_program.h"

using namespace kaimoji_test;

namespace {

const std::string kMessage = "name=%82%A0&b=2";

TEST(Files, MissingInputIsNamed) {
  ScratchDir dir;
  const Outcome run = RunDecoder({dir.Path("nothing.txt")});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("cannot open '" + dir.Path("nothing.txt") + "'"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

TEST(Files, DirectoryAsInputIsNamed) {
  ScratchDir dir;
  const Outcome run = RunDecoder({dir.Path(".")});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("cannot read '" + dir.Path(".") + "'"), std::string::npos) << run.err;
}

TEST(Files, OutputFileGetsTheSameBytes) {
  ScratchDir dir;
  const Outcome run = RunDecoder({"-o", dir.Path("out.txt")}, kMessage);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(dir.Read("out.txt"), DisplayedText(kMessage));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.txt"});
}

TEST(Files, ReplacedOutputKeepsItsPermissions) {
  ScratchDir dir;
  dir.Write("out.txt", "old");
  ASSERT_EQ(chmod(dir.Path("out.txt").c_str(), 0640), 0);
  ASSERT_EQ(RunDecoder({"-o", dir.Path("out.txt")}, kMessage).status, 0);
  struct stat info {};
  ASSERT_EQ(stat(dir.Path("out.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(dir.Read("out.txt"), DisplayedText(kMessage));
}

TEST(Files, OutputMayBeTheInput) {
  ScratchDir dir;
  dir.Write("mail.txt", kMessage);
  const Outcome run = RunDecoder({"-o", dir.Path("mail.txt"), dir.Path("mail.txt")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(dir.Read("mail.txt"), DisplayedText(kMessage));
}

TEST(Files, FullDiskLeavesTheOldOutputWhole) {
  ScratchDir dir;
  dir.Write("out.txt", "the old text");
  RunSetup setup;
  setup.stdin_bytes = std::string(100000, 'x') + "=1";
  setup.file_size_limit = 4096;
  const Outcome run = RunDecoder({"-o", dir.Path("out.txt")}, setup);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("cannot write '" + dir.Path("out.txt") + "'"), std::string::npos) << run.err;
  EXPECT_EQ(dir.Read("out.txt"), "the old text");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.txt"});  // no new file left behind
}

TEST(Files, OutputIntoAMissingFolderIsNamed) {
  ScratchDir dir;
  const Outcome run = RunDecoder({"-o", dir.Path("no/out.txt")}, kMessage);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("cannot write '" + dir.Path("no/out.txt") + "'"), std::string::npos) << run.err;
}

TEST(Files, FailedStandardOutput) {
  RunSetup setup;
  setup.stdin_bytes = kMessage;
  setup.stdout_path = "/dev/full";
  const Outcome run = RunDecoder({}, setup);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("cannot write standard output"), std::string::npos) << run.err;
}

TEST(Files, FifoIsReadToItsEnd) {
  ScratchDir dir;
  ASSERT_EQ(mkfifo(dir.Path("fifo").c_str(), 0600), 0);
  const std::string message = Sample("inquiry-jis.txt");
  std::thread writer([&] { std::ofstream(dir.Path("fifo"), std::ios::binary) << message; });
  const Outcome run = RunDecoder({dir.Path("fifo")});
  writer.join();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, DisplayedText(message));
}

TEST(Files, LargeInputThroughAPipeHasNoLimit) {
  std::string message;
  for (int i = 0; i < 200000; ++i) message += "f=%A4%A2%A4%F3&";
  message += "last=1";
  const Outcome run = RunDecoder({}, message);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.size(), DisplayedText(message).size());
}

}  // namespace
