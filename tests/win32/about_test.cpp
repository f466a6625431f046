// The About box on the real dialog manager: over the main dialog, the help
// text of the program's resources, the focus on OK.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "tests/win32/app_run.h"
#include "resources/resource_ids.h"

extern const unsigned char helptext_bytes[];

namespace win32_test {
namespace {

LONG Centre(LONG from, LONG to) { return from + (to - from) / 2; }

TEST(About, ShowsTheHelpTextCentredOverTheMainDialogWithTheFocusOnOk) {
  const std::string help(reinterpret_cast<const char*>(helptext_bytes));  // up to its first NUL
  AppRun app;
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    app.Click(IDC_ABOUT);
    HWND about = app.WaitForBox();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(TextOf(about), "Kaimoji");
    EXPECT_EQ(TextOf(::GetDlgItem(about, IDC_HELPTEXT)), help);
    EXPECT_TRUE(::GetWindowLongPtrA(::GetDlgItem(about, IDC_HELPTEXT), GWL_STYLE) & ES_READONLY);
    EXPECT_TRUE(WaitFor([&] { return app.Focus() == ::GetDlgItem(about, IDOK); }));

    RECT box{}, main{};
    ::GetWindowRect(about, &box);
    ::GetWindowRect(app.Dialog(), &main);
    EXPECT_NEAR(Centre(box.left, box.right), Centre(main.left, main.right), 1);
    EXPECT_NEAR(Centre(box.top, box.bottom), Centre(main.top, main.bottom), 1);
    EXPECT_FALSE(::IsWindowEnabled(app.Dialog())) << "modal";

    app.Key(app.Focus(), VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(about); }));
    EXPECT_TRUE(::IsWindowEnabled(app.Dialog()));
  }
  EXPECT_FALSE(app.WaitForEnd(200)) << "the program runs on";
}

}  // namespace
}  // namespace win32_test
