// Files: unreadable input and unwritable output give status 2 and a message
// that names them; -o replaces OUT only with a whole text.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/cli/expected_text.h"
#include "tests/support/run_program.h"

using namespace kaimoji_test;

namespace {

// Two well-formed fields, so a run that can read and write ends with status 0; %82%A0 is one
// Shift-JIS pair, which makes the output more than ASCII.
const std::string kMessage = "name=%82%A0&b=2";

TEST(Files, MissingInputIsNamed) {
  ScratchDir dir;
  const Outcome run = RunDecoder({dir.Path("nothing.txt")});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("cannot open '" + dir.Path("nothing.txt") + "'"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

// A directory has to fail with "cannot read", not with the "cannot open" that a missing file
// gives.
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
  // The folder must hold OUT alone, so a temporary file left beside it fails the test.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.txt"});
}

TEST(Files, ReplacedOutputKeepsItsPermissions) {
#ifdef _WIN32
  GTEST_SKIP() << "the new file gets the folder's permissions on Windows";
#else
  ScratchDir dir;
  dir.Write("out.txt", "old");
  // 0640 is not what a new file gets under the common umask 022 (0644), so an output that did not
  // take over the old file's mode would show.
  ASSERT_EQ(chmod(dir.Path("out.txt").c_str(), 0640), 0);
  ASSERT_EQ(RunDecoder({"-o", dir.Path("out.txt")}, kMessage).status, 0);
  struct stat info {};
  ASSERT_EQ(stat(dir.Path("out.txt").c_str(), &info), 0);
  // The mask drops the file type bits from st_mode and keeps the permissions with the setuid,
  // setgid and sticky bits.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(dir.Read("out.txt"), DisplayedText(kMessage));
#endif
}

// The input has to be read before its name is given to the new text; emptying OUT first would
// leave nothing to decode.
TEST(Files, OutputMayBeTheInput) {
  ScratchDir dir;
  dir.Write("mail.txt", kMessage);
  const Outcome run = RunDecoder({"-o", dir.Path("mail.txt"), dir.Path("mail.txt")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(dir.Read("mail.txt"), DisplayedText(kMessage));
}

TEST(Files, FullDiskLeavesTheOldOutputWhole) {
#ifdef _WIN32
  GTEST_SKIP() << "a full disk is made with RLIMIT_FSIZE, which Windows has not";
#else
  ScratchDir dir;
  dir.Write("out.txt", "the old text");
  RunSetup setup;
  // The field name alone is 100000 bytes and is shown in the output, so the text is far over the
  // 4096 bytes a file may reach and the write must fail part way.
  setup.stdin_bytes = std::string(100000, 'x') + "=1";
  setup.file_size_limit = 4096;
  const Outcome run = RunDecoder({"-o", dir.Path("out.txt")}, setup);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("cannot write '" + dir.Path("out.txt") + "'"), std::string::npos) << run.err;
  EXPECT_EQ(dir.Read("out.txt"), "the old text");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.txt"});  // no new file left behind
#endif
}

TEST(Files, OutputIntoAMissingFolderIsNamed) {
  ScratchDir dir;
  const Outcome run = RunDecoder({"-o", dir.Path("no/out.txt")}, kMessage);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("cannot write '" + dir.Path("no/out.txt") + "'"), std::string::npos) << run.err;
}

TEST(Files, FailedStandardOutput) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no device like /dev/full";
#else
  RunSetup setup;
  setup.stdin_bytes = kMessage;
  // /dev/full opens normally and fails each write with "no space left", so the error comes from
  // writing, not from opening.
  setup.stdout_path = "/dev/full";
  const Outcome run = RunDecoder({}, setup);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("cannot write standard output"), std::string::npos) << run.err;
#endif
}

TEST(Files, FifoIsReadToItsEnd) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no FIFOs";
#else
  ScratchDir dir;
  ASSERT_EQ(mkfifo(dir.Path("fifo").c_str(), 0600), 0);
  const std::string message = Sample("inquiry-jis.txt");
  // Opening a FIFO waits for the other end, so the writer needs a thread of its own. The temporary
  // stream closes at the end of the statement, which is what gives the decoder its end of file.
  std::thread writer([&] { std::ofstream(dir.Path("fifo"), std::ios::binary) << message; });
  const Outcome run = RunDecoder({dir.Path("fifo")});
  writer.join();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, DisplayedText(message));
#endif
}

TEST(Files, LargeInputThroughAPipeHasNoLimit) {
  std::string message;
  // Each field is 15 bytes, so the pipe carries 3,000,006 bytes with the last field, many times
  // what a pipe holds at once.
  for (int i = 0; i < 200000; ++i) message += "f=%A4%A2%A4%F3&";
  message += "last=1";
  const Outcome run = RunDecoder({}, message);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.size(), DisplayedText(message).size());
}

// A mail header and blank line, then 300000 fields of 31 bytes, about 9.3 MB. Each value mixes a
// raw EUC-JP pair, a JIS pair between its escape sequences, a plus sign and plain ASCII.
std::string LargeMessage() {
  std::string message = "Subject: form\r\n\r\n";
  for (int i = 0; i < 300000; ++i) message += "f=%A4%A2%1B%24B%24%22%1B%28B+x&";
  return message + "last=1";
}

TEST(Files, LargeFileIsReadExactly) {
  ScratchDir dir;
  const std::string message = LargeMessage();
  dir.Write("mail.txt", message);
  const Outcome run = RunDecoder({dir.Path("mail.txt")});
  EXPECT_EQ(run.status, 0);
  // EXPECT_TRUE on the comparison keeps a failure from printing megabytes of text.
  EXPECT_TRUE(run.out == DisplayedText(message));
}

// Files whose size says nothing of their length: /proc says 0, sysfs a whole
// page for a few bytes. They are read to their end all the same.
TEST(Files, FileSizeIsOnlyAHint) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no /proc or /sys";
#else
  for (const char* path : {"/proc/sys/kernel/ostype", "/sys/devices/system/cpu/online"}) {
    SCOPED_TRACE(path);
    // A path that this system lacks or does not let us read is passed over, not counted as a
    // failure.
    if (access(path, R_OK) != 0) continue;
    const std::string bytes = ReadFile(path);
    ASSERT_FALSE(bytes.empty());
    const Outcome run = RunDecoder({path});
    EXPECT_EQ(run.status, 1);  // no form data
    EXPECT_EQ(run.out, DisplayedText(bytes));
  }
#endif
}

TEST(Files, SparseFileEndsAtItsFirstZeroByte) {
  ScratchDir dir;
  dir.Write("mail.txt", kMessage);
  // The 15 bytes of text are followed by zeros up to 8 MiB; the expected text is that of kMessage
  // alone because decoding stops at the first NUL.
  std::filesystem::resize_file(dir.Path("mail.txt"), 8 << 20);  // a hole of zero bytes after the text
  const Outcome run = RunDecoder({dir.Path("mail.txt")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, DisplayedText(kMessage));
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with a macro, Clang through __has_feature. That call stands
// in a branch of its own because a preprocessor without __has_feature could not parse it.
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

TEST(Files, InputBeyondMemoryWritesNothing) {
#ifdef _WIN32
  GTEST_SKIP() << "the memory limit is RLIMIT_AS, which Windows has not";
#else
  if (kSanitized) GTEST_SKIP() << "the sanitizer's shadow memory needs more address space than the limit";
  ScratchDir dir;
  dir.Write("mail.txt", kMessage);
  // 2 GiB by size but almost nothing on disk. The cast matters: 2 << 30 does not fit in an int.
  std::filesystem::resize_file(dir.Path("mail.txt"), std::uintmax_t{2} << 30);
  dir.Write("out.txt", "the old text");
  RunSetup setup;
  // 512 MiB of address space, a quarter of the input's size, so the input cannot be held whole.
  setup.memory_limit = 512L << 20;
  // One round goes to standard output and one to OUT, since both must stay untouched when memory
  // runs out.
  for (const std::vector<std::string>& output : {std::vector<std::string>{}, {"-o", dir.Path("out.txt")}}) {
    std::vector<std::string> args = output;
    args.push_back(dir.Path("mail.txt"));
    const Outcome run = RunDecoder(args, setup);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("out of memory; nothing was written"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(dir.Read("out.txt"), "the old text");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"mail.txt", "out.txt"}));
#endif
}

#ifndef _WIN32
// lstat does not follow links, so a symbolic link put in the device's place does not count as a
// device.
bool IsCharacterDevice(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}
#endif

// A device is written to, never replaced by a file. A null device of our own
// (where this user may make one) goes first, so a fault shows there before
// it could replace the system's /dev/null, which only root could do. On
// Windows the device is NUL.
TEST(Files, DeviceOutputStaysADevice) {
#ifdef _WIN32
  const Outcome run = RunDecoder({"-o", "NUL"}, kMessage);
  EXPECT_EQ(run.status, 0) << run.err;
#else
  ScratchDir dir;
  std::vector<std::string> devices;
  // Device 1,3 is the null device on Linux. Making one usually needs root; where mknod fails, only
  // /dev/null is tried.
  if (mknod(dir.Path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) devices.push_back(dir.Path("null"));
  devices.push_back("/dev/null");
  for (const std::string& device : devices) {
    SCOPED_TRACE(device);
    const Outcome run = RunDecoder({"-o", device}, kMessage);
    EXPECT_EQ(run.status, 0) << run.err;
    // This must be an ASSERT: it leaves the test when our own device was replaced, so the loop
    // never goes on to /dev/null.
    ASSERT_TRUE(IsCharacterDevice(device));
  }
  // /dev/null is in the list but not in this folder: with our own device the count is 2 - 1 = 1
  // name, without it 1 - 1 = 0.
  EXPECT_EQ(dir.Names().size(), devices.size() - 1);  // nothing left beside our device
#endif
}

TEST(Files, FifoOutputIsWrittenThrough) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no FIFOs";
#else
  ScratchDir dir;
  ASSERT_EQ(mkfifo(dir.Path("fifo").c_str(), 0600), 0);
  std::string got;
  // The reader runs beside the decoder because each waits for the other to open the FIFO; got may
  // be looked at only after join.
  std::thread reader([&] { got = ReadFile(dir.Path("fifo")); });
  const Outcome run = RunDecoder({"-o", dir.Path("fifo")}, kMessage);
  reader.join();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(got, DisplayedText(kMessage));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"fifo"});
#endif
}

// A link as OUT stays a link; the file it leads to gets the new text, also
// through a chain of links and when that file does not exist yet.
TEST(Files, OutputThroughASymbolicLinkReplacesItsTarget) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links on Windows need a privilege that tests do not have";
#else
  ScratchDir dir;
  std::filesystem::create_directory(dir.Path("sub"));
  dir.Write("sub/target.txt", "old");
  // A relative target counts from the folder the link is in, so this leads to sub/target.txt.
  // link2 then reaches the same file in two steps, through sub/link.
  ASSERT_EQ(symlink("target.txt", dir.Path("sub/link").c_str()), 0);
  ASSERT_EQ(symlink("sub/link", dir.Path("link2").c_str()), 0);
  ASSERT_EQ(symlink("new.txt", dir.Path("dangling").c_str()), 0);
  for (const std::string link : {"sub/link", "link2"}) {
    SCOPED_TRACE(link);
    // Put the old text back, or the second link would pass on what the first run wrote.
    dir.Write("sub/target.txt", "old");
    const Outcome run = RunDecoder({"-o", dir.Path(link)}, kMessage);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path(link)));
    EXPECT_EQ(dir.Read("sub/target.txt"), DisplayedText(kMessage));
  }
  // The link's target does not exist yet: new.txt must appear beside the link, and the link itself
  // must stay.
  const Outcome run = RunDecoder({"-o", dir.Path("dangling")}, kMessage);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("dangling")));
  EXPECT_EQ(dir.Read("new.txt"), DisplayedText(kMessage));
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"dangling", "link2", "new.txt", "sub"}));
#endif
}

}  // namespace
