// Start-up on the real window system: the window from template 101, centred,
// with its buttons' first states, the focus in the edit box and the edit box
// taking text of any length.
#include <gtest/gtest.h>

#include "tests/win32/app_run.h"
#include "tests/win32/clipboard_text.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"

namespace win32_test {
namespace {

TEST(Start, OpensCentredOnTheScreenWithOnlyAboutAndQuitEnabled) {
  SetClipboardPicture();
  AppRun app;
  ASSERT_NE(app.Dialog(), nullptr);
  EXPECT_EQ(TextOf(app.Dialog()), "Kaimoji for Windows");
  for (int id : {IDC_PASTE, IDC_COPY, IDC_CONV, IDC_SAVE}) {
    EXPECT_FALSE(app.Enabled(id)) << id;
  }
  for (int id : {IDC_ABOUT, IDC_QUIT}) {
    EXPECT_TRUE(app.Enabled(id)) << id;
  }
  EXPECT_EQ(app.Focus(), app.Item(IDC_EDIT1));

  RECT window{};
  ::GetWindowRect(app.Dialog(), &window);
  const int width = window.right - window.left;
  const int height = window.bottom - window.top;
  EXPECT_EQ(window.left, ::GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2);
  EXPECT_EQ(window.top, ::GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2);

  const LONG_PTR style = ::GetWindowLongPtrA(app.Dialog(), GWL_STYLE);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & (WS_MAXIMIZEBOX | WS_THICKFRAME)) << "a fixed size";
}

TEST(Start, ControlsAreThoseOfTemplate101InTabOrder) {
  AppRun app;
  const win::DialogTemplate& main = resources::MainDialogTemplate();
  HWND child = ::GetWindow(app.Dialog(), GW_CHILD);
  for (const win::ControlTemplate& control : main.controls) {
    ASSERT_NE(child, nullptr);
    SCOPED_TRACE(control.text);
    EXPECT_EQ(::GetDlgCtrlID(child), control.id & 0xFFFF);
    if (control.kind != win::ControlKind::Static) {
      EXPECT_EQ(TextOf(child), control.text);
    }
    // The dialog manager draws an edit box's border as a sunken client edge.
    DWORD style = static_cast<DWORD>(::GetWindowLongPtrA(child, GWL_STYLE));
    if (control.kind == win::ControlKind::Edit && (::GetWindowLongPtrA(child, GWL_EXSTYLE) & WS_EX_CLIENTEDGE)) {
      style |= WS_BORDER;
    }
    EXPECT_EQ(style & control.style, control.style);
    child = ::GetWindow(child, GW_HWNDNEXT);
  }
  EXPECT_EQ(child, nullptr);
}

TEST(Start, IconsShowIcon2AndTheEditBoxTakesTextOfAnyLength) {
  AppRun app;
  HWND icon = nullptr;
  for (HWND child = ::GetWindow(app.Dialog(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if ((::GetWindowLongPtrA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON && ::GetDlgCtrlID(child) == 0xFFFF) {
      icon = child;
    }
  }
  ASSERT_NE(icon, nullptr);
  EXPECT_NE(::SendMessageA(icon, STM_GETICON, 0, 0), 0);
  EXPECT_GT(static_cast<DWORD>(::SendMessageA(app.Item(IDC_EDIT1), EM_GETLIMITTEXT, 0, 0)), 0x7FFFFFFEu);
  // Minimised, the real system shows the window's own icon: the program's.
  EXPECT_NE(::SendMessageA(app.Dialog(), WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_NE(::SendMessageA(app.Dialog(), WM_GETICON, ICON_SMALL, 0), 0);
}

TEST(Start, TextAlreadyOnTheClipboardEnablesConvertAtOnce) {
  SetClipboardText("a=b");
  AppRun app;
  EXPECT_TRUE(WaitFor([&] { return app.Enabled(IDC_PASTE); }));
}

// Light grey behind the controls, as SetDialogBkColor asked.
TEST(Start, DialogBackgroundIsLightGrey) {
  AppRun app;
  RECT client{};
  ::GetClientRect(app.Dialog(), &client);
  ::UpdateWindow(app.Dialog());
  EXPECT_TRUE(WaitFor([&] {
    HDC dc = ::GetDC(app.Dialog());
    const COLORREF colour = ::GetPixel(dc, client.right - 2, client.bottom - 2);
    ::ReleaseDC(app.Dialog(), dc);
    return colour == RGB(192, 192, 192);
  }, 3000));
}

}  // namespace
}  // namespace win32_test
