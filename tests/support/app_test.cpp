/*
 * Gives the application tests a running program and the material to check it with. SetUp starts
 * the program on the headless driver and stores its top dialog, which the edit control lookup then
 * relies on; the other helpers go through the same driver. The free functions supply expected
 * messages, convert encodings and write files, and TempDir holds a test's files until its
 * destructor removes them.
 */
#include "tests/support/app_test.h"

#include <iconv.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "app/CTheApp.h"
#include "resources/resources.h"

extern const unsigned char afx_internal_failure_text[];

namespace app_test {

std::string MemoryErrorText() {
  std::string text;
  win::FindString(IDS_MEMORY_ERROR, text);
  return text;
}

std::string TooLargeText() { return resources::TooLargeText(); }

std::string InternalFailureText() { return reinterpret_cast<const char*>(afx_internal_failure_text); }

std::string Convert(std::string_view bytes, const char* from, const char* to) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open");
  // Four output bytes for each input byte, plus 16 for escape sequences in short texts.
  std::string in(bytes), out(bytes.size() * 4 + 16, '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  size_t inLeft = in.size(), outLeft = out.size();
  const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  // Return to the initial shift state (JIS ends in ESC ( B).
  iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
  iconv_close(cd);
  // Checked only after the descriptor is closed, so the throw does not leak it.
  if (done == static_cast<size_t>(-1)) throw std::runtime_error("iconv");
  // Cuts off the unused tail: what iconv left over is subtracted from the full size.
  out.resize(out.size() - outLeft);
  return out;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kaimoji-app-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in this buffer.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Folders a test made read-only must be writable again to be emptied.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
    if (entry.is_directory(ignored)) std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  }
  // The iterator visits what is inside the folder but not the folder itself.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
}

// Root passes permission checks, so a read-only folder does not stop it from writing.
bool RunningAsRoot() { return geteuid() == 0; }

void AppTest::SetUp() {
  driver.Start(KaimojiMain);
  dialog = driver.TopDialog();
  ASSERT_NE(dialog, nullptr);
}

const headless::BoxRecord& AppTest::Box() const {
  const headless::BoxRecord* box = driver.OpenBox();
  if (!box) throw std::logic_error("no message box is open");
  return *box;
}

void AppTest::Decode(std::string_view message) {
  // A failed ASSERT returns from this helper only; the calling test goes on.
  ASSERT_TRUE(driver.PutClipboardText(message));
  ASSERT_TRUE(driver.Click(IDC_PASTE));
}

win::EditControl& AppTest::Edit() const {
  return *dynamic_cast<win::EditControl*>(win::FindWindow(GetDlgItem(dialog, IDC_EDIT1)));
}

}  // namespace app_test
