// Every way of ending the dialog ends the program with status 0 and leaves
// the clipboard-viewer chain as it found it.
#include <gtest/gtest.h>

#include "tests/win32/app_run.h"
#include "resources/resource_ids.h"

namespace win32_test {
namespace {

TEST(Ending, QuitEnterEscAndCloseEachEndTheProgram) {
  struct Case {
    const char* name;
    void (*end)(AppRun& app);
  };
  const Case cases[] = {
      {"Quit", [](AppRun& app) { app.Click(IDC_QUIT); }},
      {"Enter in the edit box", [](AppRun& app) { app.Key(app.Item(IDC_EDIT1), VK_RETURN); }},
      {"Esc in the edit box", [](AppRun& app) { app.Key(app.Item(IDC_EDIT1), VK_ESCAPE); }},
      {"Close", [](AppRun& app) { ::PostMessageA(app.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const HWND before = ::GetClipboardViewer();
    AppRun app;
    ASSERT_NE(app.Dialog(), nullptr);
    EXPECT_EQ(::GetClipboardViewer(), app.Dialog());
    test.end(app);
    ASSERT_TRUE(app.WaitForEnd());
    EXPECT_EQ(app.ExitCode(), 0);
    EXPECT_FALSE(::IsWindow(app.Dialog()));
    EXPECT_EQ(::GetClipboardViewer(), before);
  }
}

// Enter on a push button presses that button instead.
TEST(Ending, EnterOnAButtonPressesIt) {
  AppRun app;
  ::SendMessageA(app.Dialog(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(app.Item(IDC_ABOUT)), TRUE);
  ASSERT_TRUE(WaitFor([&] { return app.Focus() == app.Item(IDC_ABOUT); }));
  app.Key(app.Item(IDC_ABOUT), VK_RETURN);
  HWND about = app.WaitForBox();
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(TextOf(about), "Kaimoji");
  Answer(about, IDOK);
  EXPECT_FALSE(app.WaitForEnd(300));
}

}  // namespace
}  // namespace win32_test
