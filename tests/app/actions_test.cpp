// The result actions on the edit text: Copy and Save following the text,
// Copy, and EUC to SJIS. Save has its own file.
#include <string>

#include "tests/app/form_mail.h"
#include "tests/support/app_test.h"

namespace app_test {
namespace {

TEST_F(AppTest, CopyAndSaveAreEnabledExactlyWhileThereIsText) {
  ASSERT_TRUE(driver.Type("a"));
  EXPECT_TRUE(driver.Enabled(IDC_COPY));
  EXPECT_TRUE(driver.Enabled(IDC_SAVE));
  ASSERT_TRUE(driver.Press(VK_BACK));
  EXPECT_EQ(EditText(), "");
  EXPECT_FALSE(driver.Enabled(IDC_COPY));
  EXPECT_FALSE(driver.Enabled(IDC_SAVE));
}

TEST_F(AppTest, CopyPutsExactlyTheTextOnTheClipboardAndSelectsAllWithoutScrolling) {
  for (const FormMail& mail : {RealLookingMail("CP932"), ManyFieldsMail(32767)}) {
    SCOPED_TRACE(mail.display.size());
    Decode(mail.message);
    ASSERT_TRUE(driver.PutClipboardData(CF_BITMAP, "a picture"));
    const std::size_t firstLine = Edit().firstVisibleLine;
    ASSERT_TRUE(driver.Click(IDC_COPY));
    EXPECT_EQ(win::ClipboardBytes(CF_TEXT), mail.display);
    EXPECT_EQ(Edit().selectionStart, 0u);
    EXPECT_EQ(Edit().selectionEnd, mail.display.size());
    EXPECT_EQ(Edit().firstVisibleLine, firstLine);
    EXPECT_TRUE(driver.Enabled(IDC_PASTE));
  }
}

// E0 B0 is EUC-JP and Shift-JIS alike; as EUC-JP it becomes E0 AE, which is
// EUC-JP again and becomes E0 AC: each press converts the text once more,
// names and line ends included, however long the text is.
TEST_F(AppTest, EucToSjisConvertsTheWholeTextEachTimeItIsPressed) {
  const struct {
    FormMail once, twice;
  } cases[] = {
      {{"n\xE0\xB0=%E0%B0", "n\xE0\xAE:\r\n\xE0\xAE\r\n\r\n"}, {"", "n\xE0\xAC:\r\n\xE0\xAC\r\n\r\n"}},
      {ManyFieldsMail(32767, "%E0%B0", "\xE0\xAE"), ManyFieldsMail(32767, "%E0%B0", "\xE0\xAC")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.once.display.size());
    Decode(c.once.message);
    ASSERT_TRUE(driver.Enabled(IDC_CONV));
    ASSERT_TRUE(driver.Click(IDC_CONV));
    EXPECT_EQ(EditText(), c.once.display);
    ASSERT_TRUE(driver.Click(IDC_CONV));
    EXPECT_EQ(EditText(), c.twice.display);
    EXPECT_TRUE(driver.Enabled(IDC_CONV));
  }
}

// The string copy of the text is the first allocation, the buffer for the
// result the second.
TEST_F(AppTest, EucToSjisWithoutMemoryShowsString57345AndLeavesTheText) {
  Decode("e=%E0%B0");
  const std::string before = EditText();
  for (int allocation : {1, 2}) {
    SCOPED_TRACE(allocation);
    win::FailAllocation(allocation);
    ASSERT_TRUE(driver.Click(IDC_CONV));
    EXPECT_EQ(Box().text, MemoryErrorText());
    EXPECT_EQ(Box().caption, "KAIMOJI");
    driver.Answer(IDOK);
    EXPECT_EQ(EditText(), before);
  }
}

}  // namespace
}  // namespace app_test
