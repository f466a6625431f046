// Files dropped on the window: a real WM_DROPFILES with a drop block as the
// shell makes it (DROPFILES and the names), read with DragQueryFile and
// released with DragFinish by the program.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstring>
#include <vector>

#include "tests/win32/app_run.h"
#include "tests/win32/expected_display.h"
#include "resources/resource_ids.h"
#include "resources/resources.h"
#include "tests/win32/scratch_folder.h"

namespace win32_test {
namespace {

// Posts a drop of `paths` (in code page bytes) on the window, as the shell does.
void Drop(HWND window, const std::vector<std::string>& paths) {
  std::string names;
  for (const std::string& path : paths) names += path + '\0';
  names += '\0';
  HGLOBAL block = ::GlobalAlloc(GHND, sizeof(DROPFILES) + names.size());
  auto* drop = static_cast<DROPFILES*>(::GlobalLock(block));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = FALSE;
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(), names.size());
  ::GlobalUnlock(block);
  ::PostMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);
}

TEST(Drop, TheFirstDroppedFileIsDecodedAndTheWindowComesBackToTheFront) {
  ScratchFolder folder;
  WriteFileBytes(folder.Path("euc.txt"), EucMail());
  WriteFileBytes(folder.Path("jis.txt"), JisMail());
  AppRun app;
  // The minimise box, pressed again until it takes: under load, Wine can
  // restore a window minimised while it is still being shown.
  ASSERT_TRUE(WaitFor([&] {
    if (::IsIconic(app.Dialog())) return true;
    ::PostMessageA(app.Dialog(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    WaitFor([] { return false; }, 300);
    return false;
  }));
  Drop(app.Dialog(), {folder.Path("euc.txt"), folder.Path("jis.txt")});
  EXPECT_TRUE(WaitFor([&] { return app.Text(IDC_EDIT1) == ExpectedDisplay(EucMail()); }));
  EXPECT_TRUE(WaitFor([&] { return !::IsIconic(app.Dialog()); })) << "restored";
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  ::GetGUIThreadInfo(app.Thread(), &info);
  EXPECT_EQ(info.hwndActive, app.Dialog());
}

TEST(Drop, AFileOf32766BytesIsDecodedWholeALongerOneIsRefused) {
  ScratchFolder folder;
  const std::string longest = FieldsOfSize(32766);
  WriteFileBytes(folder.Path("longest.txt"), longest);
  WriteFileBytes(folder.Path("long.txt"), FieldsOfSize(32767));
  AppRun app;
  Drop(app.Dialog(), {folder.Path("longest.txt")});
  ASSERT_TRUE(WaitFor([&] { return app.Text(IDC_EDIT1) == ExpectedDisplay(longest); }));
  Drop(app.Dialog(), {folder.Path("long.txt")});
  HWND box = app.WaitForBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(BoxText(box), resources::TooLargeText());
  Answer(box, IDOK);
  ASSERT_TRUE(WaitFor([&] { return !::IsWindow(box); }));
  EXPECT_EQ(app.Text(IDC_EDIT1), ExpectedDisplay(longest));
}

TEST(Drop, AFileThatCannotBeOpenedIsNamedUnderTheTitle) {
  ScratchFolder folder;
  AppRun app;
  const std::string missing = folder.Path("missing.txt");
  Drop(app.Dialog(), {missing});
  HWND box = app.WaitForBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(BoxText(box), "Could not open file \"" + missing + "\"");
  EXPECT_EQ(TextOf(box), "KAIMOJI");
  EXPECT_EQ(BoxIcon(box), nullptr);
  Answer(box, IDOK);
  ASSERT_TRUE(WaitFor([&] { return !::IsWindow(box); }));
  EXPECT_EQ(app.Text(IDC_EDIT1), "");
}

}  // namespace
}  // namespace win32_test
