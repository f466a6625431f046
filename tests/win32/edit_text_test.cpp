// The real edit control holds characters, not bytes: the text the program
// puts in comes back through code page 932. Every text of characters in the
// code page's own codes round-trips exactly; other bytes come back as the
// characters they became. Copy and Save write what the control holds.
#include <gtest/gtest.h>

#include <string>

#include "tests/win32/app_run.h"
#include "tests/win32/clipboard_text.h"
#include "resources/resource_ids.h"
#include "tests/win32/save_as.h"
#include "tests/win32/scratch_folder.h"

namespace win32_test {
namespace {

// Bytes through the code page to UTF-16 and back: what a control of
// characters makes of them.
std::string ThroughTheCodePage(const std::string& bytes) {
  const int size = static_cast<int>(bytes.size());
  std::wstring wide(bytes.size(), L'\0');
  wide.resize(static_cast<std::size_t>(::MultiByteToWideChar(932, 0, bytes.data(), size, wide.data(), size)));
  std::string back(wide.size() * 2, '\0');
  back.resize(static_cast<std::size_t>(::WideCharToMultiByte(932, 0, wide.data(), static_cast<int>(wide.size()),
                                                             back.data(), static_cast<int>(back.size()), nullptr,
                                                             nullptr)));
  return back;
}

bool IsCharacter(const std::string& code) {
  wchar_t unit = 0;
  return ::MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, code.data(), static_cast<int>(code.size()), &unit, 1) == 1;
}

// Every character of code page 932 whose code is the one the code page
// gives back for it (of duplicate codes, such as the NEC-selected IBM
// extensions, only the one it writes), 32 to a line.
std::string EveryOwnCode() {
  std::string text;
  int onLine = 0;
  auto add = [&](const std::string& code) {
    if (!IsCharacter(code) || ThroughTheCodePage(code) != code) return;
    text += code;
    if (++onLine == 32) {
      text += "\r\n";
      onLine = 0;
    }
  };
  for (int single = 0x20; single <= 0xDF; ++single) {
    if (single < 0x7F || single >= 0xA1) add(std::string(1, static_cast<char>(single)));
  }
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail != 0x7F) add({static_cast<char>(lead), static_cast<char>(trail)});
    }
  }
  return text;
}

// So the round trip below covers all of JIS X 0208: none of its characters
// (lead bytes 81-84, 88-9F, E0-EA) has a code the code page would not write.
TEST(CodePage932, EveryJisX0208CharacterIsInItsOwnCode) {
  int characters = 0;
  for (int lead = 0x81; lead <= 0xEA; ++lead) {
    if ((lead >= 0x85 && lead <= 0x87) || (lead > 0x9F && lead < 0xE0)) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const std::string code{static_cast<char>(lead), static_cast<char>(trail)};
      if (!IsCharacter(code)) continue;
      ++characters;
      EXPECT_EQ(ThroughTheCodePage(code), code) << std::hex << lead << ' ' << trail;
    }
  }
  EXPECT_EQ(characters, 6879);
}

class EditText : public ::testing::Test {
 protected:
  // The program's edit box gets `bytes`, then one typed letter, which lets
  // Copy and Save follow; what the box then holds.
  std::string Put(const std::string& bytes) {
    HWND edit = app.Item(IDC_EDIT1);
    ::SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(bytes.c_str()));
    ::SendMessageA(edit, EM_SETSEL, 0x7FFFFFFF, 0x7FFFFFFF);
    ::PostMessageA(edit, WM_CHAR, 'z', 1);
    std::string held;
    WaitFor([&] {
      held = app.Text(IDC_EDIT1);
      return !held.empty() && held.back() == 'z' && app.Enabled(IDC_COPY);
    });
    return held;
  }
  std::string Copied() {
    const DWORD sequence = ::GetClipboardSequenceNumber();
    app.Click(IDC_COPY);
    return ClipboardTextAfter(sequence).value_or("");
  }
  std::string Saved(const std::string& name) {
    app.Click(IDC_SAVE);
    HWND dialog = app.WaitForBox();
    if (!dialog) return "no Save-As dialog";
    ChooseFileName(dialog, folder.Path(name));
    const std::string path = folder.Path(name + ".TXT");
    WaitFor([&] { return !::IsWindow(dialog) && FileExists(path); });
    WaitFor([&] { return ReadFileBytes(path) == app.Text(IDC_EDIT1); }, 2000);
    return ReadFileBytes(path);
  }

  ScratchFolder folder;
  AppRun app;
};

TEST_F(EditText, EveryCharacterInTheCodePagesOwnCodeRoundTripsAndIsCopiedAndSavedExactly) {
  const std::string text = EveryOwnCode();
  ASSERT_GT(text.size(), 15000u);
  const std::string held = Put(text);
  EXPECT_EQ(held, text + "z");
  EXPECT_EQ(Copied(), held);
  EXPECT_EQ(Saved("every"), held);
}

// What is no character in its own code comes back changed, and Copy and
// Save write the characters the control holds.
TEST_F(EditText, OtherBytesComeBackAsTheCharactersTheyBecame) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"a lone lead byte at the end", "ab\x81"},
      {"a lead byte before a space", "a\x81 b"},
      {"an unassigned pair", "a\x85\x40" "b"},
      {"a duplicate code (NEC-selected IBM extension)", "a\xED\x40" "b"},
      {"a duplicate code (NEC row 13)", "a\x87\x90" "b"},
  };
  int file = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string held = Put(c.bytes);
    EXPECT_NE(held, c.bytes + "z");
    EXPECT_EQ(held, ThroughTheCodePage(c.bytes) + "z");
    EXPECT_EQ(Copied(), held);
    EXPECT_EQ(Saved("case" + std::to_string(++file)), held);
  }
}

}  // namespace
}  // namespace win32_test
