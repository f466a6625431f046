// Saving through the Save-As dialog leaves the user's home as it was: the
// dialog keeps no history or last folder (no QtProject.conf or the like).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "tests/xreal/kaimoji_x.h"

namespace xreal {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Every entry below `root` with its size (-1 for a folder) and time of change.
std::map<std::string, std::pair<long long, long long>> Tree(const fs::path& root) {
  std::map<std::string, std::pair<long long, long long>> tree;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
    const long long size = e.is_regular_file() ? static_cast<long long>(e.file_size()) : -1;
    tree[e.path().string()] = {size, e.last_write_time().time_since_epoch().count()};
  }
  return tree;
}

TEST(SaveX, SavingLeavesTheHomeFolderUnchanged) {
  XSession session;
  if (!session.Ok()) GTEST_SKIP() << "Xvfb cannot run here";
  for (const char* tool : {"xclip", "xdotool"}) ASSERT_FALSE(FindTool(tool).empty()) << tool << " is missing";
  // A folder of this run's own: another run of the suite may be at work.
  std::string scratch = (fs::path(::testing::TempDir()) / "save_x_XXXXXX").string();
  ASSERT_NE(mkdtemp(scratch.data()), nullptr);
  const fs::path home = fs::path(scratch) / "home";
  const fs::path saved = fs::path(scratch) / "out.txt";
  fs::create_directories(home);
  KaimojiX kaimoji(session, {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string(),
                             "XDG_CACHE_HOME=" + (home / ".cache").string(),
                             "XDG_DATA_HOME=" + (home / ".local/share").string()});
  ASSERT_FALSE(kaimoji.Window().empty()) << "the window did not appear";
  Process put({"xclip", "-selection", "clipboard", "-i"}, session.Env(), "a=1&b=2");
  ASSERT_EQ(put.Wait(5s), 0);
  const auto before = Tree(home);

  // The keys do nothing until the window has heard of the clipboard: try again.
  for (int attempt = 0; attempt < 20 && kaimoji.Clipboard() == "a=1&b=2"; ++attempt) {
    kaimoji.Keys("alt+v");
    kaimoji.Keys("alt+c");
    std::this_thread::sleep_for(100ms);
  }
  kaimoji.Keys("alt+s");
  const std::string dialog = kaimoji.WaitForWindow("Save As");
  ASSERT_FALSE(dialog.empty()) << "the Save-As dialog did not appear";
  session.Run({"xdotool", "windowfocus", "--sync", dialog});
  session.Run({"xdotool", "type", "--delay", "5", saved.string()});
  session.Run({"xdotool", "key", "Return"});
  for (int poll = 0; poll < 200 && !fs::exists(saved); ++poll) std::this_thread::sleep_for(50ms);
  ASSERT_TRUE(fs::exists(saved)) << "nothing was saved";

  kaimoji.Keys("alt+q");
  EXPECT_EQ(kaimoji.Program().Wait(10s), 0);
  EXPECT_EQ(std::ifstream(saved).get(), 'a');
  EXPECT_EQ(Tree(home), before);
  fs::remove_all(scratch);
}

}  // namespace
}  // namespace xreal
