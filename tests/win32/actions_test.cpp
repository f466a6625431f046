// The result actions on the real edit control: Copy and Save follow the
// text (also where the real control reports no change), Copy, Save through
// the real Save-As dialog, and EUC to SJIS.
#include <gtest/gtest.h>

#include <string>

#include "tests/win32/app_run.h"
#include "tests/win32/clipboard_text.h"
#include "tests/win32/expected_display.h"
#include "resources/resource_ids.h"
#include "tests/win32/save_as.h"
#include "tests/win32/scratch_folder.h"

namespace win32_test {
namespace {

class Actions : public ::testing::Test {
 protected:
  // Decodes `message` from the clipboard; a format error's box is answered.
  void Convert(const std::string& message) {
    SetClipboardText(message);
    ASSERT_TRUE(WaitFor([&] { return app.Enabled(IDC_PASTE); }));
    const std::string before = app.Text(IDC_EDIT1);
    app.Click(IDC_PASTE);
    const std::string shown = ExpectedDisplay(message);
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] {
      box = app.DialogOwnedBy(app.Dialog());
      return box || (app.Text(IDC_EDIT1) == shown && shown != before);
    }));
    if (box) {
      Answer(box, IDOK);
      ASSERT_TRUE(WaitFor([&] { return !::IsWindow(box); }));
    }
    ASSERT_EQ(app.Text(IDC_EDIT1), shown);
  }
  bool CopyAndSaveAre(bool enabled) {
    return WaitFor([&] { return app.Enabled(IDC_COPY) == enabled && app.Enabled(IDC_SAVE) == enabled; }, 3000);
  }
  HWND Edit() const { return app.Item(IDC_EDIT1); }

  AppRun app;
};

// The real multi-line edit control sends no EN_CHANGE for WM_SETTEXT, so a
// decode that empties the box must still disable Copy and Save.
TEST_F(Actions, CopyAndSaveFollowTheTextHoweverItChanges) {
  EXPECT_TRUE(CopyAndSaveAre(false));
  Convert(JisMail());
  EXPECT_TRUE(CopyAndSaveAre(true));
  Convert("");  // no form data: the box is emptied and the error shown
  EXPECT_EQ(app.Text(IDC_EDIT1), "");
  EXPECT_TRUE(CopyAndSaveAre(false));

  ::PostMessageA(Edit(), WM_CHAR, 'a', 1);
  EXPECT_TRUE(CopyAndSaveAre(true)) << "typing";
  ::PostMessageA(Edit(), WM_CHAR, VK_BACK, 1);
  EXPECT_TRUE(CopyAndSaveAre(false)) << "deleting all";
}

TEST_F(Actions, CopyPutsTheWholeTextOnTheClipboardAndLeavesItSelected) {
  Convert(ShiftJisMail());
  ::SendMessageA(Edit(), EM_SETSEL, 3, 3);
  const DWORD sequence = ::GetClipboardSequenceNumber();
  app.Click(IDC_COPY);
  EXPECT_EQ(ClipboardTextAfter(sequence), app.Text(IDC_EDIT1));
  DWORD start = 0, end = 0;
  ::SendMessageW(Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, static_cast<DWORD>(::GetWindowTextLengthW(Edit())));
  EXPECT_TRUE(WaitFor([&] { return app.Enabled(IDC_PASTE); }));
}

TEST_F(Actions, SaveWritesExactlyTheTextsBytesThroughTheSaveAsDialog) {
  ScratchFolder folder;
  Convert(EucMail());
  const std::string text = app.Text(IDC_EDIT1);

  app.Click(IDC_SAVE);
  HWND dialog = app.WaitForBox();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(FileNameBox(dialog), nullptr);
  ChooseFileName(dialog, folder.Path("result"));
  const std::string saved = folder.Path("result.TXT");  // the default extension added
  ASSERT_TRUE(WaitFor([&] { return !::IsWindow(dialog) && ReadFileBytes(saved) == text; }));

  // Once more over the same file: the dialog asks first.
  Convert(JisMail());
  app.Click(IDC_SAVE);
  dialog = app.WaitForBox();
  ASSERT_NE(dialog, nullptr);
  ChooseFileName(dialog, saved);
  HWND ask = app.WaitForDialogOwnedBy(dialog);
  ASSERT_NE(ask, nullptr);
  Answer(ask, IDYES);
  EXPECT_TRUE(WaitFor([&] { return ReadFileBytes(saved) == app.Text(IDC_EDIT1); }));
}

// A folder that is gone by the time the file is made: the dialog accepts the
// name, the file cannot be opened.
TEST_F(Actions, AFileThatCannotBeOpenedIsTold) {
  ScratchFolder folder;
  Convert(EucMail());
  const std::string gone = folder.Path("gone");
  ::CreateDirectoryA(gone.c_str(), nullptr);
  app.Click(IDC_SAVE);
  HWND dialog = app.WaitForBox();
  ASSERT_NE(dialog, nullptr);
  ::RemoveDirectoryA(gone.c_str());
  ChooseFileName(dialog, gone + "\\result.TXT");
  HWND box = nullptr;
  ASSERT_TRUE(WaitFor([&] { return !::IsWindow(dialog) && (box = app.DialogOwnedBy(app.Dialog())); }));
  EXPECT_EQ(BoxText(box), "File Open Error");
  EXPECT_EQ(TextOf(box), "Kaimoji");
  EXPECT_EQ(BoxIcon(box), ::LoadIconA(nullptr, IDI_EXCLAMATION));
  Answer(box, IDOK);
  ASSERT_TRUE(WaitFor([&] { return !::IsWindow(box); }));
}

TEST_F(Actions, CancellingTheSaveAsDialogWritesNothing) {
  ScratchFolder folder;
  Convert(EucMail());
  app.Click(IDC_SAVE);
  HWND dialog = app.WaitForBox();
  ASSERT_NE(dialog, nullptr);
  ::SetWindowTextA(FileNameBox(dialog), folder.Path("never").c_str());
  Answer(dialog, IDCANCEL);
  ASSERT_TRUE(WaitFor([&] { return !::IsWindow(dialog); }));
  EXPECT_FALSE(FileExists(folder.Path("never.TXT")));
  EXPECT_EQ(app.DialogOwnedBy(app.Dialog()), nullptr);
}

// E0 B0 is EUC-JP and Shift-JIS alike; as EUC-JP it becomes E0 AE, which is
// EUC-JP again and becomes E0 AC: each press converts the whole text once more.
TEST_F(Actions, EucToSjisConvertsTheWholeTextEachTimeItIsPressed) {
  Convert("n\xE0\xB0=%E0%B0");
  ASSERT_TRUE(app.Enabled(IDC_CONV));
  app.Click(IDC_CONV);
  EXPECT_TRUE(WaitFor([&] { return app.Text(IDC_EDIT1) == "n\xE0\xAE:\r\n\xE0\xAE\r\n\r\n"; }));
  app.Click(IDC_CONV);
  EXPECT_TRUE(WaitFor([&] { return app.Text(IDC_EDIT1) == "n\xE0\xAC:\r\n\xE0\xAC\r\n\r\n"; }));
  EXPECT_TRUE(app.Enabled(IDC_CONV));
}

}  // namespace
}  // namespace win32_test
