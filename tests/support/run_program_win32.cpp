// Windows: the program runs by CreateProcessW with its standard streams on
// files. Pseudo-terminals and resource limits are POSIX matters; the tests
// that need them do not run here.
#include <windows.h>

#include <filesystem>
#include <random>
#include <stdexcept>

#include "tests/support/run_program.h"

namespace kaimoji_test {
namespace {

// UTF-16 never needs more units than UTF-8 has bytes, so the first size suffices and the second
// resize trims it.
std::wstring Wide(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  wide.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                           wide.data(), static_cast<int>(wide.size()))));
  return wide;
}

// One argument as the C runtime's command-line parser reads it back.
std::wstring Quoted(const std::wstring& argument) {
  // An empty argument needs quotes too, or it would vanish from the command line.
  if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) return argument;
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are special only before a quote: there they are doubled and one more escapes the
    // quote, so one backslash and a quote become three and a quote. Before other characters they
    // stay as they are.
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted.push_back(c);
  }
  // Doubled so that the closing quote is not escaped: an argument ending in one backslash ends in
  // two.
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

// Closes a handle that the runner opened.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {
    // CreateFileW reports failure as INVALID_HANDLE_VALUE, not as null.
    if (handle_ == INVALID_HANDLE_VALUE || !handle_) throw std::runtime_error("cannot open a standard stream");
  }
  ~Handle() { CloseHandle(handle_); }
  // A copy would close the same handle twice.
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

HANDLE Inheritable(const std::string& path, DWORD access, DWORD disposition) {
  // TRUE makes the handle inheritable, without which the child could not use it.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(Wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                     disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

ScratchDir::ScratchDir() {
  std::random_device seed;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto path = std::filesystem::temp_directory_path() / ("kaimoji-cli-" + std::to_string(seed()));
    // Returns false when the folder already exists, and the next random number is tried.
    if (std::filesystem::create_directory(path)) {
      path_ = path.string();
      return;
    }
  }
  throw std::runtime_error("no scratch folder");
}

Outcome RunDecoder(const std::vector<std::string>& args, const RunSetup& setup) {
  // Refuses the setup rather than running without the limit a test asked for.
  if (setup.stdout_terminal || setup.file_size_limit >= 0 || setup.memory_limit >= 0) {
    throw std::logic_error("terminals and resource limits are POSIX matters");
  }
  const ScratchDir io;
  io.Write("stdin", setup.stdin_bytes);
  Outcome run;
  {
    const std::string out = setup.stdout_path.empty() ? io.Path("stdout") : setup.stdout_path;
    // These handles close at the end of the block, before the output files are read.
    const Handle in(Inheritable(io.Path("stdin"), GENERIC_READ, OPEN_EXISTING));
    const Handle to(Inheritable(out, GENERIC_WRITE, CREATE_ALWAYS));
    const Handle err(Inheritable(io.Path("stderr"), GENERIC_WRITE, CREATE_ALWAYS));
    // The program's own name comes first, as argv[0].
    std::wstring command = Quoted(Wide(KAIMOJI_DECODE));
    for (const std::string& arg : args) command += L" " + Quoted(Wide(arg));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.get();
    startup.hStdOutput = to.get();
    startup.hStdError = err.get();
    PROCESS_INFORMATION process{};
    // CreateProcessW may write to the command line, hence the mutable buffer; the TRUE lets the
    // child inherit the three stream handles.
    if (!CreateProcessW(Wide(KAIMOJI_DECODE).c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
      throw std::runtime_error("CreateProcessW");
    }
    // The exit code is final only once the process has ended.
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    run.status = static_cast<int>(status);
  }
  // With a redirected standard output, out stays empty and the caller reads its own file.
  if (setup.stdout_path.empty()) run.out = io.Read("stdout");
  run.err = io.Read("stderr");
  return run;
}

}  // namespace kaimoji_test
