// The About box and its help text.
#include <cstddef>
#include <cstdlib>
#include <string>

#include "app/CTheApp.h"
#include "resources/resources.h"
#include "tests/support/app_test.h"

extern const unsigned char helptext_bytes[];

namespace app_test {
namespace {

using headless::Driver;

constexpr std::size_t kHelpTextLength = 1997;

std::string HelpText() { return {reinterpret_cast<const char*>(helptext_bytes), kHelpTextLength}; }

POINT Centre(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  return {rect.left + Width(rect) / 2, rect.top + Height(rect) / 2};
}

void ExpectCentredOver(HWND box, HWND under) {
  const POINT a = Centre(box), b = Centre(under);
  EXPECT_LE(std::abs(a.x - b.x), 1);
  EXPECT_LE(std::abs(a.y - b.y), 1);
}

TEST_F(AppTest, AboutOpensCentredOverTheDialogWithTheHelpTextReadOnlyAndTheFocusOnOk) {
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    ASSERT_TRUE(driver.Click(IDC_ABOUT));
    const HWND about = driver.TopDialog();
    ASSERT_NE(about, dialog);
    EXPECT_EQ(win::FindWindow(about)->text, "Kaimoji");
    ExpectCentredOver(about, dialog);
    EXPECT_EQ(driver.FocusId(), IDOK);
    // From its first line, which is empty, to its last CR LF.
    EXPECT_EQ(driver.Text(IDC_HELPTEXT), HelpText());
    ASSERT_TRUE(SetFocus(driver.Item(IDC_HELPTEXT)));
    driver.Type("x");
    EXPECT_EQ(driver.Text(IDC_HELPTEXT), HelpText());
    // The main dialog takes no input meanwhile.
    EXPECT_FALSE(IsWindowEnabled(dialog));
    ASSERT_TRUE(driver.Press(VK_RETURN));
    EXPECT_EQ(driver.TopDialog(), dialog);
  }
}

// The framework's standard command opens the same box, over the main window.
TEST_F(AppTest, TheCommandIdAppAboutOpensTheAboutBox) {
  const HWND main = dialog;
  driver.Do([main] { SendMessage(main, WM_COMMAND, ID_APP_ABOUT, 0); });
  const HWND about = driver.TopDialog();
  ASSERT_NE(about, dialog);
  ExpectCentredOver(about, dialog);
  EXPECT_EQ(driver.Text(IDC_HELPTEXT), HelpText());
  ASSERT_TRUE(driver.Press(VK_ESCAPE));
  EXPECT_EQ(driver.TopDialog(), dialog);
}

// The help text ends at the first NUL or Ctrl-Z that starts a character, or
// at the resource's end; without the resource the box opens empty.
TEST(AboutHelpText, EndsAtItsTerminatorOrTheResourcesEnd) {
  static const std::string ctrlZ = "line\r\n\x1A" "after";
  static const std::string trailByteIs1A = "\x82\x1A" "still\r\n\x1A";  // 0x1A as a trail byte
  static const std::string noTerminator = "no end \x82";                // a lead byte last
  const struct {
    const char* name;
    const std::string* resource;  // null: none
    std::string shown;
  } cases[] = {
      {"a Ctrl-Z", &ctrlZ, "line\r\n"},
      {"a Ctrl-Z as trail byte", &trailByteIs1A, "\x82\x1A" "still\r\n"},
      {"neither terminator", &noTerminator, "no end \x82"},
      {"no resource", nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Driver driver;
    const std::string* resource = c.resource;
    driver.Start([resource] {
      win::ResetResources();
      resources::RegisterDialogTemplates();
      resources::RegisterProgramIcon();
      resources::RegisterStringTable();
      if (resource) {
        win::RegisterResource("TEXT", "HELPTEXT", reinterpret_cast<const unsigned char*>(resource->data()),
                              resource->size());
      }
      return AfxWinMain();
    });
    ASSERT_TRUE(driver.Click(IDC_ABOUT));
    EXPECT_EQ(driver.Text(IDC_HELPTEXT), c.shown);
  }
}

}  // namespace
}  // namespace app_test
