// What the application's tests share: the program started on the headless
// front end, and a few ways to reach its windows and files.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/headless/Driver.h"
#include "platform/model/WindowSystem.h"
#include "resources/resource_ids.h"
#include "tests/support/geometry.h"
#include "tests/support/read_file.h"

namespace app_test {

// The Shift-JIS texts the tests expect the program to show.
std::string MemoryErrorText();  // string 57345
std::string TooLargeText();     // "データは 32K までしかサポートしていません。"
std::string InternalFailureText();  // the framework's "アプリケーション内部エラー。"

// bytes converted between two encodings by iconv (names as iconv knows them).
std::string Convert(std::string_view bytes, const char* from, const char* to);

// A folder of its own for one test, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string Path(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void WriteFile(const std::string& path, std::string_view bytes);
using kaimoji_test::ReadFile;

bool RunningAsRoot();

// Kaimoji running, its main dialog open.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // The box that is open now, or a failure.
  const headless::BoxRecord& Box() const;
  // Puts a text on the clipboard and presses "Con&vert from Clipboard".
  void Decode(std::string_view message);
  std::string EditText() const { return driver.Text(IDC_EDIT1); }
  win::EditControl& Edit() const;

  headless::Driver driver;
  HWND dialog = nullptr;
};

}  // namespace app_test
