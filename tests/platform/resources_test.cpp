// Resources: strings, named byte blocks loaded as copies, icons drawn while
// the window is minimised.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/headless/Driver.h"
#include "tests/platform/test_dialog.h"

namespace testing_platform {
namespace {

// Eight bytes with no null directly after "help": the byte at index 4 has to be overwritten before
// the text can be read as a string.
const unsigned char kHelp[] = {'h', 'e', 'l', 'p', 0x1A, 'x', 0, 0};
// The header line gives two pixels across, one down, one colour and one character per pixel.
const char* const kIconXpm[] = {"2 1 1 1", ". c #000000", ".."};

class Resources : public ::testing::Test {
 protected:
  void SetUp() override {
    win::RegisterDialogTemplate(kTestTemplate, &TestTemplate());
    win::RegisterResource("TEXT", "HELPTEXT", kHelp, sizeof kHelp);
    win::RegisterIcon(2, kIconXpm);
    win::RegisterString(57345, "two\nlines");
  }
  void TearDown() override { win::ResetResources(); }
  headless::Driver driver;
};

TEST_F(Resources, ANamedResourceIsLoadedAsAWritableCopy) {
  // Registered in capitals and found in small letters, so case does not matter. The name comes
  // before the type here, the other way round from RegisterResource.
  HRSRC found = FindResource(win::ProgramInstance(), "helptext", "text");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(SizeofResource(win::ProgramInstance(), found), sizeof kHelp);
  // The copy is a global block: it counts as live until FreeResource, and its allocation can be
  // made to fail like any other.
  HGLOBAL loaded = LoadResource(win::ProgramInstance(), found);
  auto* bytes = static_cast<char*>(LockResource(loaded));
  bytes[4] = '\0';
  EXPECT_STREQ(bytes, "help");
  EXPECT_EQ(kHelp[4], 0x1A) << "the registered bytes stay";
  UnlockResource(loaded);
  EXPECT_TRUE(FreeResource(loaded));
  EXPECT_EQ(win::LiveBlocks(), 0u);
  EXPECT_EQ(FindResource(win::ProgramInstance(), "HELPTEXT", "DATA"), nullptr);

  win::FailAllocation(1);
  EXPECT_EQ(LoadResource(win::ProgramInstance(), found), nullptr);
  // Locking a null handle gives null, so a caller can load and lock first and check only the final
  // pointer.
  EXPECT_EQ(LockResource(nullptr), nullptr);
}

TEST_F(Resources, StringsLoadIntoBuffersAndStrings) {
  char buffer[4];
  // The buffer holds three characters and the null, so the text is cut before its line break. The
  // result counts characters without the null, and an unknown id gives 0.
  EXPECT_EQ(LoadString(win::ProgramInstance(), 57345, buffer, sizeof buffer), 3);
  EXPECT_STREQ(buffer, "two");
  CString text;
  EXPECT_TRUE(text.LoadString(57345));
  EXPECT_STREQ(text, "two\nlines");
  EXPECT_EQ(LoadString(win::ProgramInstance(), 1, buffer, sizeof buffer), 0);
}

TEST_F(Resources, TheIconIsDrawnOnlyWhileMinimised) {
  // A local, unlike the fixture's driver, and so destroyed first; the program using it has to be
  // stopped explicitly before the test returns.
  TestDialog dialog;
  HICON icon = nullptr;
  dialog.onInit = [&] { icon = LoadIcon(win::ProgramInstance(), MAKEINTRESOURCE(2)); };
  dialog.onPaint = [&] {
    // Paints of the normal window leave here without drawing, so the list of draws stays empty
    // until the dialog is minimised.
    if (!dialog.IsIconic()) return;
    CPaintDC dc(&dialog);
    dc.SetMapMode(MM_TEXT);
    dc.DrawIcon(0, 0, icon);
  };
  driver.Start([&] { return dialog.DoModal(); });
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(LoadIcon(win::ProgramInstance(), MAKEINTRESOURCE(3)), nullptr);
  EXPECT_TRUE(driver.IconDraws().empty());

  driver.Minimize();
  EXPECT_EQ(driver.IconDraws(), (std::vector<headless::IconDrawRecord>{{dialog.m_hWnd, 2, 0, 0}}));
  driver.Restore();
  // Restoring paints the window in its normal size, which adds no further draw.
  EXPECT_EQ(driver.IconDraws().size(), 1u);

  // Only the icon that was found counts; the failed request for number 3 left nothing to destroy.
  EXPECT_EQ(win::LiveIcons(), 1u);
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_EQ(win::LiveIcons(), 0u);
  driver.Stop();  // before `dialog` goes
}

}  // namespace
}  // namespace testing_platform
