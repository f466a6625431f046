// The framework over the real dialog manager: an exception that leaves a
// handler ends that message with the framework's box, and the dialog runs on.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "tests/win32/app_run.h"
#include "platform/afx/Afx.h"
#include "resources/resource_ids.h"
#include "resources/resources.h"

extern const unsigned char afx_internal_failure_text[];

namespace win32_test {
namespace {

// The About box's template, with an OK button whose handler fails.
class FailingDialog : public CDialog {
 public:
  FailingDialog() : CDialog(IDD_ABOUTBOX) {}
  const MessageMap* GetMessageMap() const override { return &messageMap; }
  static const MessageMap messageMap;

  std::atomic<int> clicks{0};

 private:
  void OnClickedOk() {
    ++clicks;
    throw std::runtime_error("a handler's failure");
  }
};

const MessageMap FailingDialog::messageMap{&CDialog::messageMap, {OnClicked(IDOK, &FailingDialog::OnClickedOk)}};

// A shown top-level window of the thread other than `other`.
HWND ShownWindowOf(DWORD thread, HWND other = nullptr) {
  struct Search {
    HWND other;
    HWND found;
  } search{other, nullptr};
  ::EnumThreadWindows(
      thread,
      [](HWND window, LPARAM data) {
        auto* s = reinterpret_cast<Search*>(data);
        if (window == s->other || !::IsWindowVisible(window)) return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Ends the dialog's run however the test ends.
class Joined {
 public:
  Joined(std::thread& thread, const std::atomic<HWND>& window) : thread_(thread), window_(window) {}
  ~Joined() {
    while (!WaitFor([this] { return !::IsWindow(window_.load()); }, 200)) {
      ::PostMessageA(window_.load(), WM_COMMAND, IDCANCEL, 0);
    }
    thread_.join();
  }

 private:
  std::thread& thread_;
  const std::atomic<HWND>& window_;
};

TEST(Framework, AFailingHandlerShowsTheFailureBoxAndTheDialogRunsOn) {
  resources::RegisterDialogTemplates();
  FailingDialog dialog;
  std::atomic<DWORD> thread{0};
  std::atomic<int> result{0};
  std::thread run([&] {
    thread = ::GetCurrentThreadId();
    result = dialog.DoModal();
  });
  std::atomic<HWND> shown{nullptr};
  Joined joined(run, shown);
  ASSERT_TRUE(WaitFor([&] { return thread && (shown = ShownWindowOf(thread)) != nullptr; }));
  HWND window = shown;

  for (int press = 1; press <= 2; ++press) {
    ::PostMessageA(::GetDlgItem(window, IDOK), BM_CLICK, 0, 0);
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = ShownWindowOf(thread, window)) != nullptr; }));
    EXPECT_EQ(BoxText(box), reinterpret_cast<const char*>(afx_internal_failure_text));
    EXPECT_EQ(TextOf(box), AfxGetAppName());
    EXPECT_EQ(BoxIcon(box), ::LoadIconA(nullptr, IDI_HAND));
    Answer(box, IDOK);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(box); }));
    EXPECT_EQ(dialog.clicks, press);
    EXPECT_TRUE(::IsWindow(window)) << "the dialog runs on";
  }
  ::PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(WaitFor([&] { return result != 0; }));
  EXPECT_EQ(result, IDCANCEL);
}

}  // namespace
}  // namespace win32_test
