// Linux: the program runs in a child made by fork and exec, its standard
// output optionally a pseudo-terminal, with resource limits where asked.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "tests/support/run_program.h"

namespace kaimoji_test {

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kaimoji-cli-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
  path_ = pattern;
}

namespace {

// A pseudo-terminal in raw mode, so what the program writes arrives unchanged.
class Terminal {
 public:
  Terminal() : master_(posix_openpt(O_RDWR | O_NOCTTY)) {
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) throw std::runtime_error("pty");
    name_ = ptsname(master_);
    slave_ = open(name_.c_str(), O_RDWR | O_NOCTTY);
    termios mode{};
    if (slave_ < 0 || tcgetattr(slave_, &mode) != 0) throw std::runtime_error("pty slave");
    cfmakeraw(&mode);
    tcsetattr(slave_, TCSANOW, &mode);
  }
  ~Terminal() {
    if (slave_ >= 0) close(slave_);
    close(master_);
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  const std::string& name() const { return name_; }

  // All that was written, once the writer has ended.
  std::string Drain() {
    close(slave_);
    slave_ = -1;
    std::string text;
    char chunk[4096];
    for (ssize_t got; (got = read(master_, chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<std::size_t>(got));
    return text;
  }

 private:
  int master_;
  int slave_ = -1;
  std::string name_;
};

// Everything the child needs is made before the fork, so it only calls
// what is safe there.
struct ChildSetup {
  std::string in, out, err;
  std::vector<std::string> args;
  std::vector<char*> argv;
  long file_size_limit;
  long memory_limit;
};

[[noreturn]] void Child(const ChildSetup& child) {
  const int in = open(child.in.c_str(), O_RDONLY);
  const int out = open(child.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = open(child.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0 || err < 0) _exit(126);
  dup2(in, 0);
  dup2(out, 1);
  dup2(err, 2);
  if (child.file_size_limit >= 0) {
    // A full disk as far as the program can tell: writes past the limit fail with EFBIG.
    signal(SIGXFSZ, SIG_IGN);
    const auto bytes = static_cast<rlim_t>(child.file_size_limit);
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  if (child.memory_limit >= 0) {
    const auto bytes = static_cast<rlim_t>(child.memory_limit);
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_AS, &limit);
  }
  execv(child.argv[0], child.argv.data());
  _exit(127);
}

}  // namespace

Outcome RunDecoder(const std::vector<std::string>& args, const RunSetup& setup) {
  const ScratchDir io;
  io.Write("stdin", setup.stdin_bytes);
  std::optional<Terminal> terminal;
  if (setup.stdout_terminal) terminal.emplace();
  const std::string out = terminal ? terminal->name() : setup.stdout_path.empty() ? io.Path("stdout") : setup.stdout_path;
  ChildSetup child{io.Path("stdin"), out,
                   io.Path("stderr"), args, {}, setup.file_size_limit, setup.memory_limit};
  child.args.insert(child.args.begin(), KAIMOJI_DECODE);
  for (std::string& arg : child.args) child.argv.push_back(arg.data());
  child.argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) Child(child);
  int status = 0;
  waitpid(pid, &status, 0);
  Outcome run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (terminal) {
    run.out = terminal->Drain();
  } else if (setup.stdout_path.empty()) {
    run.out = io.Read("stdout");
  }
  run.err = io.Read("stderr");
  return run;
}

}  // namespace kaimoji_test
