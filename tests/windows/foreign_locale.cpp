// kaimoji.exe in a session whose ANSI code page is not 932: its manifest
// still gives it code page 932, so its Shift-JIS text shows as Japanese
// characters. This program (which has no such manifest) starts kaimoji.exe,
// has it convert a form message from the clipboard, opens its About box, and
// reads both edit boxes back as UTF-16.
//
//   foreign_locale KAIMOJI_EXE HELPTEXT_FILE
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "resources/resource_ids.h"

namespace {

int Fail(const char* what) {
  std::printf("FAILED: %s\n", what);
  return 1;
}

// The file's bytes up to its first NUL, as the About box shows them.
std::string BytesOf(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return bytes.substr(0, bytes.find('\0'));
}

std::wstring From932(const std::string& bytes) {
  const int size = static_cast<int>(bytes.size());
  std::wstring wide(bytes.size(), L'\0');
  wide.resize(static_cast<std::size_t>(::MultiByteToWideChar(932, 0, bytes.data(), size, wide.data(), size)));
  return wide;
}

// A window's text as UTF-16. Asked by message: GetWindowText gives only the
// captions of another process's windows, not its controls' text.
std::wstring WideTextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(::SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      ::SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

struct Search {
  DWORD process;
  HWND owner;  // null: a window without an owner
  const wchar_t* title;
  HWND found;
};

// A shown top-level window of the process with that owner and title, or null.
HWND WindowOf(DWORD process, HWND owner, const wchar_t* title) {
  Search search{process, owner, title, nullptr};
  ::EnumWindows(
      [](HWND window, LPARAM parameter) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(parameter);
        DWORD owning = 0;
        ::GetWindowThreadProcessId(window, &owning);
        if (owning == s.process && ::IsWindowVisible(window) && ::GetWindow(window, GW_OWNER) == s.owner &&
            WideTextOf(window) == s.title) {
          s.found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Pumps this thread's messages (the clipboard's owner gets sent some) until
// `done` holds or ten seconds pass.
bool WaitFor(const std::function<bool()>& done) {
  for (int tries = 0; tries < 200; ++tries) {
    if (done()) return true;
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
    ::Sleep(50);
  }
  return done();
}

HWND WaitForWindowOf(DWORD process, HWND owner, const wchar_t* title) {
  HWND window = nullptr;
  WaitFor([&] { return (window = WindowOf(process, owner, title)) != nullptr; });
  return window;
}

// Where two texts part, for the failure's message.
void ShowDifference(const std::wstring& shown, const std::wstring& expected) {
  std::size_t at = 0;
  while (at < shown.size() && at < expected.size() && shown[at] == expected[at]) ++at;
  std::printf("%zu characters shown, %zu expected; the first difference at %zu\n", shown.size(), expected.size(), at);
}

// A form message of one Shift-JIS value, as the program finds it on the clipboard.
const char kMail[] = "n=%93%FA%96%7B%8C%EA";
const wchar_t kMailShown[] = L"n:\r\n\x65E5\x672C\x8A9E\r\n\r\n";  // the value: "Japanese" in kanji

bool PutOnClipboard(const char* text) {
  HWND owner = ::CreateWindowExA(0, "STATIC", "clipboard owner", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                 nullptr);
  if (!owner || !::OpenClipboard(owner)) return false;
  ::EmptyClipboard();
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
  std::memcpy(::GlobalLock(block), text, std::strlen(text) + 1);
  ::GlobalUnlock(block);
  const bool put = ::SetClipboardData(CF_TEXT, block) != nullptr;
  ::CloseClipboard();
  return put;
}

int ConvertsTheMail(HWND dialog) {
  HWND paste = ::GetDlgItem(dialog, IDC_PASTE);
  if (!WaitFor([&] { return ::IsWindowEnabled(paste) != FALSE; })) return Fail("Convert from Clipboard stays disabled");
  ::PostMessageW(paste, BM_CLICK, 0, 0);
  HWND edit = ::GetDlgItem(dialog, IDC_EDIT1);
  if (!WaitFor([&] { return WideTextOf(edit) == kMailShown; })) {
    ShowDifference(WideTextOf(edit), kMailShown);
    return Fail("the converted message is not its Japanese characters");
  }
  std::printf("the converted message shows as its Japanese characters\n");
  return 0;
}

int ShowsTheHelpText(DWORD process, HWND dialog, const std::string& help) {
  ::PostMessageW(::GetDlgItem(dialog, IDC_ABOUT), BM_CLICK, 0, 0);
  HWND about = WaitForWindowOf(process, dialog, L"Kaimoji");
  if (!about) return Fail("no About box");
  const std::wstring shown = WideTextOf(::GetDlgItem(about, IDC_HELPTEXT));
  const std::wstring expected = From932(help);
  // Some Japanese among the text ("use"), or the comparison proves nothing.
  if (expected.find(L'\x4F7F') == std::wstring::npos) return Fail("the help text has no Japanese to show");
  if (shown != expected) {
    ShowDifference(shown, expected);
    return Fail("the help text is not its Japanese characters");
  }
  std::printf("the help text shows as its %zu characters\n", shown.size());
  return 0;
}

int Check(DWORD process, const std::string& help) {
  HWND dialog = WaitForWindowOf(process, nullptr, L"Kaimoji for Windows");
  if (!dialog) return Fail("no main dialog");
  if (const int failed = ConvertsTheMail(dialog)) return failed;
  return ShowsTheHelpText(process, dialog, help);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: foreign_locale KAIMOJI_EXE HELPTEXT_FILE");
  std::printf("session code page %u\n", ::GetACP());
  if (::GetACP() == 932) return Fail("the session's code page is 932: this shows nothing");
  const std::string help = BytesOf(argv[2]);
  if (help.empty()) return Fail("no help text");
  if (!PutOnClipboard(kMail)) return Fail("the clipboard takes no text");

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION program{};
  if (!::CreateProcessA(argv[1], nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &program)) {
    return Fail("kaimoji.exe did not start");
  }
  const int result = Check(program.dwProcessId, help);
  ::TerminateProcess(program.hProcess, 0);
  ::WaitForSingleObject(program.hProcess, 10000);
  ::CloseHandle(program.hThread);
  ::CloseHandle(program.hProcess);
  return result;
}
