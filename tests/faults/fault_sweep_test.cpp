// For each user action that allocates, the first, the second, ... allocation
// fails in turn until the action runs through. Every run that fails must end
// with a message box (string 57345, or the framework's own box), redrawing on
// and the clipboard closed; once the box is closed, the drop released, no
// file left open, no file or half file written by a save, the edit text
// unchanged where nothing was decoded, and every block of the global heap
// given back. The run that goes through must give what the action gives with
// memory to spare.
#include <dirent.h>

#include <functional>
#include <set>
#include <string>

#include "platform/model/Clipboard.h"
#include "platform/model/Drop.h"
#include "platform/model/EditControl.h"
#include "platform/model/GlobalHeap.h"
#include "tests/support/app_test.h"

namespace app_test {
namespace {

// JIS, EUC-JP, undecided and Shift-JIS values and a name broken over lines,
// behind two mail lines. Each field is longer than the one before, so each
// needs more room than the last, and every shown value is too long to live
// inside a string object.
std::string Repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

std::string Mail() {
  return "Subject: form\r\n\r\nj=%1B%24B" + Repeated("%24%22", 10) + "%1B%28B&e=" + Repeated("%BB%FA", 14) +
         "&u=" + Repeated("%A4%A2", 16) + "&s=" + Repeated("%82%A0", 18) + "&na\r\nme=" + std::string(120, 'x');
}

constexpr char kKept[] = "kept=1";

std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return names;
  while (dirent* entry = readdir(dir)) names.insert(entry->d_name);
  closedir(dir);
  return names;
}

std::size_t OpenFiles() { return Entries("/proc/self/fd").size(); }

class FaultSweep : public AppTest {
 protected:
  struct Action {
    std::function<void()> prepare;  // before the switch is set
    std::function<void()> act;      // the user's action itself
    bool decodes = false;           // a failed run may show part of what it decodes
  };

  // Runs the action once with memory to spare; returns the edit text it gave.
  std::string FullRun(const Action& action) {
    action.prepare();
    action.act();
    EXPECT_EQ(driver.OpenBox(), nullptr) << "the action shows a box even with memory to spare";
    return EditText();
  }

  // Sweeps the failing allocation over the action; returns the edit text of
  // the run that went through.
  std::string Sweep(const Action& action, const std::string& full) {
    for (int allocation = 1;; ++allocation) {
      if (allocation > 500) {
        ADD_FAILURE() << "the action never ran through";
        return EditText();
      }
      action.prepare();
      const std::string before = EditText();
      const std::set<std::string> files = Entries(folder.path());
      const std::size_t blocks = win::LiveBlocks();
      const std::size_t open = OpenFiles();
      win::FailAllocation(allocation);
      action.act();
      const headless::BoxRecord* box = driver.OpenBox();
      if (!box) {
        win::FailAllocation(0);
        EXPECT_GT(allocation, 1) << "the action allocates nothing";
        return EditText();
      }
      SCOPED_TRACE("allocation " + std::to_string(allocation));
      EXPECT_TRUE(box->text == MemoryErrorText() || box->text == InternalFailureText()) << box->text;
      EXPECT_TRUE(Edit().redraw);
      EXPECT_TRUE(win::SetClipboardFromOutside(CF_TEXT, "x")) << "the clipboard stayed open";
      // A decoder's box comes before the drop is released, as its format error does.
      driver.Answer(IDOK);
      EXPECT_EQ(driver.OpenBox(), nullptr);
      EXPECT_EQ(win::LiveDrops(), 0u);
      EXPECT_EQ(OpenFiles(), open);
      EXPECT_EQ(Entries(folder.path()), files) << "a failed run left a file behind";
      EXPECT_EQ(win::LiveBlocks(), blocks) << "a failed run kept a block";
      const std::string after = EditText();
      EXPECT_TRUE(after == before || (action.decodes && full.compare(0, after.size(), after) == 0))
          << "the edit text became something no run would show";
    }
  }

  void Keep() { Decode(kKept); }

  TempDir folder;
  int saves = 0;
};

TEST_F(FaultSweep, Paste) {
  const Action paste{[&] {
                       Keep();
                       ASSERT_TRUE(driver.PutClipboardText("a=1"));
                     },
                     [&] { ASSERT_TRUE(driver.Click(IDC_PASTE)); }, true};
  const std::string full = FullRun(paste);
  EXPECT_EQ(Sweep(paste, full), full);
}

TEST_F(FaultSweep, DecodeOfAMailWithEveryKanjiCode) {
  const Action decode{[&] {
                        Keep();
                        ASSERT_TRUE(driver.PutClipboardText(Mail()));
                      },
                      [&] { ASSERT_TRUE(driver.Click(IDC_PASTE)); }, true};
  const std::string full = FullRun(decode);
  EXPECT_NE(full.find("\x82\xA0"), std::string::npos) << "the JIS value was not converted";
  EXPECT_EQ(Sweep(decode, full), full);
}

TEST_F(FaultSweep, Drop) {
  const std::string path = folder.Path("mail.txt");
  WriteFile(path, Mail());
  const Action drop{[&] { Keep(); }, [&] { ASSERT_TRUE(driver.Drop({path})); }, true};
  const std::string full = FullRun(drop);
  EXPECT_EQ(Sweep(drop, full), full);
}

TEST_F(FaultSweep, EucToSjis) {
  const Action convert{[&] { Decode("u=" + Repeated("%A4%A2", 16) + "&k=%BB%FA"); }, [&] { ASSERT_TRUE(driver.Click(IDC_CONV)); },
                       false};
  const std::string full = FullRun(convert);
  EXPECT_EQ(Sweep(convert, full), full);
}

// Each run saves under a new name, so a failed run shows as a new entry.
TEST_F(FaultSweep, Save) {
  std::string path;
  const Action save{[&] {
                      Decode(Mail());
                      path = folder.Path("saved" + std::to_string(++saves) + ".txt");
                    },
                    [&] {
                      ASSERT_TRUE(driver.Click(IDC_SAVE));
                      if (driver.OpenSaveAs()) driver.ChooseSavePath(path);
                    },
                    false};
  const std::string full = FullRun(save);
  EXPECT_EQ(ReadFile(path), full);
  EXPECT_EQ(Sweep(save, full), full);
  EXPECT_EQ(ReadFile(path), full);
}

}  // namespace
}  // namespace app_test
