// The dialog templates and texts as the program registers them: every
// control's kind, id, text, place, size and style value, and the Shift-JIS
// bytes of the texts kept in UTF-8 files.
#include <string>
#include <vector>

#include "resources/dialog_templates.h"
#include "resources/resources.h"
#include "tests/support/app_test.h"

namespace app_test {
namespace {

using win::ControlKind;

// One expected control, in the units of the template. Only the icon has a default, so rows without
// one leave it out.
struct Control {
  ControlKind kind;
  int id;
  std::string text;
  int x, y, cx, cy;
  DWORD style;
  int icon = 0;
};

// A wrong count ends this function at once, which keeps the index below within both lists. The
// caller runs on, as ASSERT_EQ returns only from the function it stands in.
void ExpectControls(const win::DialogTemplate& dialog, const std::vector<Control>& expected) {
  ASSERT_EQ(dialog.controls.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i + 1);
    const win::ControlTemplate& got = dialog.controls[i];
    // Controls are matched by position and not by id, because static controls share the id -1. The
    // order of the rows is therefore part of what is checked.
    const Control& want = expected[i];
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_EQ(got.id, want.id);
    EXPECT_EQ(got.text, want.text);
    // RECT only serves to compare four numbers at once: its last two members hold width and height
    // here, not the right and bottom edges.
    EXPECT_EQ((RECT{got.x, got.y, got.cx, got.cy}), (RECT{want.x, want.y, want.cx, want.cy}));
    EXPECT_EQ(got.style, want.style) << std::hex << got.style;
    EXPECT_EQ(got.icon, want.icon);
  }
}

// "ＭＳ ゴシック" in code page 932.
const std::string kMsGothic = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";

TEST(Templates, MainDialog101) {
  // Each test registers the templates itself, so it can run alone. This must come before the
  // lookup, whose result is dereferenced without a check.
  resources::RegisterDialogTemplates();
  const win::DialogTemplate& dialog = *win::FindDialogTemplate(IDD_CLIPDLG);
  EXPECT_EQ(dialog.style, 0x90CA0040u);
  EXPECT_EQ((RECT{dialog.x, dialog.y, dialog.cx, dialog.cy}), (RECT{0, 0, 235, 153}));
  EXPECT_EQ(dialog.caption, "Kaimoji for Windows");
  EXPECT_EQ(dialog.font.name, kMsGothic);
  EXPECT_EQ(dialog.font.pointSize, 10);
  ExpectControls(dialog, {
      {ControlKind::Button, 102, "Con&vert from Clipboard", 2, 3, 97, 14, 0x58030000},
      {ControlKind::Button, 103, "&Copy to Clipboard", 107, 3, 81, 14, 0x58010000},
      {ControlKind::Edit, 111, "", 0, 24, 236, 99, 0x50A30044},
      {ControlKind::Button, 104, "&EUC to SJIS", 7, 133, 53, 14, 0x58030000},
      {ControlKind::Button, 105, "&Save to File...", 67, 133, 71, 14, 0x58010000},
      {ControlKind::Button, 106, "&About...", 147, 133, 41, 14, 0x50010000},
      {ControlKind::Button, 107, "&Quit", 192, 133, 41, 14, 0x50010000},
      {ControlKind::Static, -1, "", 193, 4, 18, 20, 0x50000003, 2},
  });
}

TEST(Templates, AboutBox100) {
  resources::RegisterDialogTemplates();
  const win::DialogTemplate& dialog = *win::FindDialogTemplate(IDD_ABOUTBOX);
  EXPECT_EQ(dialog.style, 0x80C800C0u);
  EXPECT_EQ((RECT{dialog.x, dialog.y, dialog.cx, dialog.cy}), (RECT{34, 22, 220, 126}));
  EXPECT_EQ(dialog.caption, "Kaimoji");
  EXPECT_EQ(dialog.font.name, kMsGothic);
  EXPECT_EQ(dialog.font.pointSize, 9);
  // The credits are read from the template and put into the expected row, so that row's text
  // matches by itself. What is checked of the text is that it is not empty; place, size and style
  // are still compared. With fewer than three controls, at() throws instead of reading past the
  // end.
  const std::string credits = dialog.controls.at(2).text;
  EXPECT_FALSE(credits.empty());
  ExpectControls(dialog, {
      {ControlKind::Static, -1, "", 4, 4, 18, 20, 0x50000003, 2},
      {ControlKind::Static, -1, "Kaimoji for Windows v1.1.5", 42, 10, 137, 8, 0x50020001},
      {ControlKind::Static, -1, credits, 30, 25, 160, 29, 0x50020001},
      {ControlKind::Button, 1, "OK", 184, 6, 32, 14, 0x50030001},
      {ControlKind::Edit, 111, "", 0, 55, 220, 71, 0x50A10844},
  });
}

TEST(Texts, The32KMessageIsShiftJis) {
  // The expected bytes are written as escapes, so the comparison does not depend on the encoding
  // of this source file. The std::string makes it compare contents.
  EXPECT_EQ(std::string(resources::TooLargeText()),
            "\x83\x66\x81\x5B\x83\x5E\x82\xCD\x20\x33\x32\x4B\x20\x82\xDC\x82\xC5\x82\xB5\x82\xA9\x83\x54"
            "\x83\x7C\x81\x5B\x83\x67\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81\x42");
}

}  // namespace
}  // namespace app_test
