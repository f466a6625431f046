// An input that another program cuts short mid-run: the decoder either
// finished with what it saw, or (where it maps the input) ends with status 2
// and a message that names the file, leaving no output behind; it never dies
// of a signal.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/run_program.h"

using namespace kaimoji_test;

namespace {

// About 64 MiB of EUC-JP values, long enough that a truncation lands mid-run.
std::string LargeMessage() {
  std::string field = "body=";
  for (int i = 0; i < 15; ++i) field += "%A4%A2";
  field += "&";
  std::string message;
  message.reserve((64u << 20) + field.size());
  while (message.size() < (64u << 20)) message += field;
  return message;
}

TEST(TruncatedInput, EndsCleanlyWhateverItSaw) {
  const std::string message = LargeMessage();
  ScratchDir dir;
  const std::string input = dir.Path("mail.txt");
  for (const int delay_ms : {0, 5, 20, 50, 100}) {
    std::filesystem::remove(dir.Path("out.txt"));
    dir.Write("mail.txt", message);
    std::thread cutter([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
      std::error_code error;
      std::filesystem::resize_file(input, 5, error);
      ASSERT_FALSE(error) << error.message();
    });
    const Outcome run = RunDecoder({"-o", dir.Path("out.txt"), input});
    cutter.join();
    SCOPED_TRACE("truncated after " + std::to_string(delay_ms) + " ms, status " + std::to_string(run.status));
    ASSERT_TRUE(run.status == 0 || run.status == 1 || run.status == 2) << run.status;
    if (run.status == 2) {
      EXPECT_EQ(run.err, "kaimoji-decode: '" + input + "' changed while it was being read\n");
      EXPECT_EQ(dir.Names(), std::vector<std::string>{"mail.txt"});  // no OUT, no temporary file
    } else {
      EXPECT_EQ(dir.Names(), (std::vector<std::string>{"mail.txt", "out.txt"}));
    }
  }
}

}  // namespace
