// A small dialog for the platform's tests: two push buttons, a multi-line
// edit box, a disabled button and a label, with handlers that log and can be
// given extra work.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/afx/Afx.h"
#include "platform/model/WindowSystem.h"
#include "tests/support/geometry.h"

namespace testing_platform {

inline constexpr UINT kTestTemplate = 500;
inline constexpr int kFirst = 10;     // "&First", disabled until a test enables it
inline constexpr int kEdit = 11;      // multi-line edit box
inline constexpr int kSecond = 12;    // "&Second"
inline constexpr int kDisabled = 13;  // "&Disabled"
// Lies in the range from WM_USER up that Windows leaves to a window class for its own messages.
inline constexpr UINT WM_TEST = WM_USER + 1;

inline constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// 100 x 80 dialog units: 200 x 160 pixels.
inline const win::DialogTemplate& TestTemplate() {
  // Built at the first call and kept until the program ends, so the fixtures can register its
  // address and never have to free it.
  static const win::DialogTemplate dialogTemplate{
      WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_SETFONT,
      0, 0, 100, 80, "Test", win::DialogFont{std::string("\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e"), 10},
      {
          {win::ControlKind::Button, kFirst, "&First", 2, 2, 40, 14, kButtonStyle | WS_DISABLED | WS_GROUP},
          {win::ControlKind::Edit, kEdit, "", 0, 20, 100, 40,
           WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL},
          {win::ControlKind::Button, kSecond, "&Second", 2, 62, 40, 14, kButtonStyle},
          {win::ControlKind::Button, kDisabled, "&Disabled", 50, 62, 40, 14, kButtonStyle | WS_DISABLED},
          {win::ControlKind::Static, -1, "&Label", 50, 2, 40, 8, WS_CHILD | WS_VISIBLE},
      }};
  return dialogTemplate;
}

class TestDialog : public CDialog {
 public:
  // Without a parent the dialog stands alone; a nested one gets the outer dialog here and disables
  // it while it runs.
  explicit TestDialog(CWnd* parent = nullptr, UINT templateId = kTestTemplate) : CDialog(templateId, parent) {}

  const MessageMap* GetMessageMap() const override { return &messageMap; }
  static const MessageMap messageMap;

  std::vector<std::string> log;
  // Returned from OnInitDialog. By the Windows convention, TRUE lets the dialog set the first
  // focus and FALSE says that the handler has set it.
  BOOL initResult = TRUE;
  bool joinsViewerChain = false;
  HWND nextViewer = nullptr;
  // Empty unless a test sets them; each is checked before it is called, because calling an empty
  // std::function throws.
  std::function<void()> onInit, onFirst, onSecond, onTest, onPaint;
  std::function<void(HDROP)> onDrop;

 private:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    log.push_back("init");
    // Joining sends a notification straight away, so it comes after the "init" entry; otherwise
    // the log would begin with "drawclipboard".
    if (joinsViewerChain) nextViewer = SetClipboardViewer(m_hWnd);
    if (onInit) onInit();
    return initResult;
  }
  void OnOK() override {
    // Logged before the base class closes the dialog, so this is the last entry of a run ended by
    // OK.
    log.push_back("OnOK");
    CDialog::OnOK();
  }
  void OnCancel() override {
    log.push_back("OnCancel");
    CDialog::OnCancel();
  }
  void OnClickedFirst() { Run("first", onFirst); }
  void OnClickedSecond() { Run("second", onSecond); }
  void OnChangeEdit() { log.push_back("change"); }
  void OnTest() { Run("test", onTest); }
  void OnDrawClipboard() { log.push_back("drawclipboard"); }
  void OnChangeCbChain(HWND, HWND) { log.push_back("changecbchain"); }
  void OnDropFiles(HDROP drop) {
    log.push_back("drop");
    if (onDrop) onDrop(drop);
  }
  void OnPaint() {
    // Created even when there is no extra work: its constructor and destructor begin and end the
    // painting, which marks the window as painted. Without that, Windows would go on asking for
    // WM_PAINT.
    CPaintDC dc(this);
    if (onPaint) onPaint();
  }
  // Brackets the extra work with two entries, so nested handlers show up as nested pairs in the
  // log. If the work throws, the "ends" entry is missing, because the exception leaves before the
  // last line.
  void Run(const std::string& name, const std::function<void()>& work) {
    log.push_back(name + " begins");
    if (work) work();
    log.push_back(name + " ends");
  }
};

// Inline, so that several test files can include this header without defining the map twice. What
// is not listed here goes on to CDialog's map.
inline const MessageMap TestDialog::messageMap{&CDialog::messageMap, {
    OnClicked(kFirst, &TestDialog::OnClickedFirst),
    OnClicked(kSecond, &TestDialog::OnClickedSecond),
    OnNotify(EN_CHANGE, kEdit, &TestDialog::OnChangeEdit),
    OnMessage(WM_TEST, &TestDialog::OnTest),
    OnMessage(WM_DRAWCLIPBOARD, &TestDialog::OnDrawClipboard),
    OnWmChangeCbChain(&TestDialog::OnChangeCbChain),
    OnWmDropFiles(&TestDialog::OnDropFiles),
    OnMessage(WM_PAINT, &TestDialog::OnPaint),
}};

// A program that only waits for input until the driver ends it.
inline int IdleProgram() {
  // The condition is never true, so the loop does not finish on its own.
  win::RunModalLoop([] { return false; });
  return 0;
}

}  // namespace testing_platform
