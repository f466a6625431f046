// The program's resources as the real system serves them, compiled from the
// resource script generated from resources/: the string table, HELPTEXT,
// icon 2 and the version data.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/afx/CString.h"
#include "resources/resource_ids.h"
#include "resources/version_info.h"

extern const unsigned char helptext_bytes[];
extern const std::size_t helptext_bytes_size;
extern const unsigned char string_57344_bytes[];
extern const std::size_t string_57344_bytes_size;
extern const unsigned char string_57345_bytes[];
extern const std::size_t string_57345_bytes_size;

namespace win32_test {
namespace {

// The explicit size keeps any zero byte in the data, where a plain C string would end at it.
std::string Bytes(const unsigned char* data, std::size_t size) { return {reinterpret_cast<const char*>(data), size}; }

TEST(Resources, TheStringTableHoldsTheProgramsStringsInShiftJis) {
  const struct {
    UINT id;
    std::string bytes;
  } strings[] = {
      {IDS_APP_TITLE, Bytes(string_57344_bytes, string_57344_bytes_size)},
      {IDS_MEMORY_ERROR, Bytes(string_57345_bytes, string_57345_bytes_size)},
  };
  for (const auto& s : strings) {
    SCOPED_TRACE(s.id);
    CString loaded;
    ASSERT_TRUE(loaded.LoadString(s.id));
    EXPECT_EQ(std::string(loaded), s.bytes);
    char buffer[256] = {};
    // LoadStringA returns the number of bytes copied without the closing null, so the count must
    // equal the size of the expected bytes.
    EXPECT_EQ(::LoadStringA(::GetModuleHandleA(nullptr), s.id, buffer, sizeof buffer), static_cast<int>(s.bytes.size()));
    EXPECT_EQ(std::string(buffer), s.bytes);
  }
  // Starts with text in it, so the empty check shows that a failed load clears the string.
  CString missing("x");
  EXPECT_FALSE(missing.LoadString(1));
  EXPECT_TRUE(missing.IsEmpty());
}

TEST(Resources, HelpTextIsTheFileByteForByte) {
  HMODULE module = ::GetModuleHandleA(nullptr);
  HRSRC found = ::FindResourceA(module, "HELPTEXT", "TEXT");
  ASSERT_NE(found, nullptr);
  // Must hold before the comparison below, which reads helptext_bytes_size bytes from the resource
  // and would run past the end of a shorter one.
  ASSERT_EQ(::SizeofResource(module, found), helptext_bytes_size);
  const void* bytes = ::LockResource(::LoadResource(module, found));
  EXPECT_EQ(Bytes(static_cast<const unsigned char*>(bytes), helptext_bytes_size),
            Bytes(helptext_bytes, helptext_bytes_size));
}

TEST(Resources, Icon2Is32By32) {
  HICON icon = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_KAIMOJI));
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(::GetIconInfo(icon, &info));
  BITMAP mask{};
  ::GetObjectA(info.hbmMask, sizeof mask, &mask);
  EXPECT_EQ(mask.bmWidth, 32);
  // An icon without a colour bitmap keeps its AND and XOR masks one above the other in hbmMask, so
  // 32 rows of icon make 64 rows of mask.
  EXPECT_EQ(mask.bmHeight, info.hbmColor ? 32 : 64);
  ::DeleteObject(info.hbmMask);
  // GetIconInfo creates these bitmaps for the caller, who has to delete them; a monochrome icon
  // has no colour bitmap.
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
}

TEST(Resources, VersionDataIsThatOfVersionInfo) {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, path, sizeof path);
  const DWORD size = ::GetFileVersionInfoSizeA(path, nullptr);
  ASSERT_GT(size, 0u);
  std::vector<char> data(size);
  ASSERT_TRUE(::GetFileVersionInfoA(path, 0, size, data.data()));

  // VerQueryValueA returns pointers into data, so the buffer has to outlive fixed, translation and
  // value, and none of them is freed.
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(::VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  const auto& info = resources::kVersionInfo;
  // MAKELONG takes the low word first, hence the swapped indexes: a file version of 1, 2, 3, 4
  // gives 0x00010002 here and 0x00030004 in the next check.
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(info.fileVersion[1], info.fileVersion[0]));
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(info.fileVersion[3], info.fileVersion[2]));
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(info.productVersion[1], info.productVersion[0]));
  EXPECT_EQ(fixed->dwProductVersionLS, MAKELONG(info.productVersion[3], info.productVersion[2]));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS16));
  EXPECT_EQ(fixed->dwFileFlags, info.fileFlags);

  WORD* translation = nullptr;
  ASSERT_TRUE(::VerQueryValueA(data.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
  EXPECT_EQ(translation[0], info.language);
  EXPECT_EQ(translation[1], info.codePage);
  for (const resources::VersionString& entry : info.strings) {
    SCOPED_TRACE(std::string(entry.key));
    char query[64];
    wsprintfA(query, "\\StringFileInfo\\%04X%04X\\%s", info.language, info.codePage, std::string(entry.key).c_str());
    char* value = nullptr;
    ASSERT_TRUE(::VerQueryValueA(data.data(), query, reinterpret_cast<void**>(&value), &length));
    EXPECT_EQ(std::string(value), entry.value);
  }
}

}  // namespace
}  // namespace win32_test
