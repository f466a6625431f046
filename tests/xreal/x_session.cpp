/*
 * Runs the tests' child processes and a private Xvfb for them to draw on. Every child goes through
 * one spawn helper, which lays overrides on this process's environment and wires up the standard
 * streams. Pipes are opened close-on-exec and the parent closes its copies of the child's ends,
 * because end of file is what tells either side that the other is done. Children are reaped by
 * polling with a limit, and ended by force if they outstay it.
 */
#include "tests/xreal/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

extern char** environ;

namespace xreal {
namespace {

// The null-terminated array that argv and envp need. It borrows the strings' buffers, so `strings`
// must outlive it unchanged.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The environment with `overrides` (NAME=value) in place of the same names.
std::vector<std::string> Environment(const std::vector<std::string>& overrides) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    // Compares up to and including the '=': the override "DISPLAY=:5" replaces "DISPLAY=:0" (8
    // characters equal) but leaves "DISPLAYX=1" alone.
    for (const std::string& o : overrides) replaced |= entry.compare(0, o.find('=') + 1, o, 0, o.find('=') + 1) == 0;
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), overrides.begin(), overrides.end());
  return env;
}

// A negative descriptor leaves that stream as inherited. The dup2 copies lose close-on-exec, so
// the child keeps 0 to 3 while the originals close. Returns -1 if nothing was started.
pid_t Spawn(std::vector<std::string> argv, const std::vector<std::string>& overrides, int in, int out, int err,
            int fd3 = -1) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (in >= 0) posix_spawn_file_actions_adddup2(&actions, in, 0);
  if (out >= 0) posix_spawn_file_actions_adddup2(&actions, out, 1);
  if (err >= 0) posix_spawn_file_actions_adddup2(&actions, err, 2);
  if (fd3 >= 0) posix_spawn_file_actions_adddup2(&actions, fd3, 3);
  std::vector<std::string> env = Environment(overrides);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, Pointers(argv).data(), Pointers(env).data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The exit code, or 128 plus the signal number (143 for SIGTERM, which is 15), or -1 if the child
// has not been reaped by the limit.
int WaitFor(pid_t pid, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (std::chrono::steady_clock::now() > end) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void End(pid_t pid) {
  // kill() takes 0 and negative numbers as process groups, and -1 as every process it may signal.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  if (WaitFor(pid, std::chrono::seconds(2)) < 0) {
    kill(pid, SIGKILL);
    // Blocks until the killed child is reaped, so no zombie stays behind.
    waitpid(pid, nullptr, 0);
  }
}

int DevNull() { return open("/dev/null", O_RDWR | O_CLOEXEC); }

}  // namespace

// The child's output is discarded, while its errors go where this process's go.
Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& input) {
  int pipeFds[2] = {-1, -1};
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
  const int null = DevNull();
  pid_ = Spawn(argv, env, pipeFds[0], null, -1);
  close(pipeFds[0]);
  if (!input.empty()) [[maybe_unused]] auto n = write(pipeFds[1], input.data(), input.size());
  // Gives the child end of file on its input; xclip reads until then before it takes the
  // selection.
  close(pipeFds[1]);
  close(null);
}

Process::~Process() {
  // Once reaped, the pid may belong to another process, so it must not be signalled again.
  if (status_ < 0) End(pid_);
}

int Process::Wait(std::chrono::milliseconds limit) {
  if (pid_ <= 0) return -1;
  // A timeout leaves the status negative, so a later call waits again; a real status is kept and
  // returned from then on.
  if (status_ < 0) status_ = WaitFor(pid_, limit);
  return status_;
}

XSession::XSession() {
  char dir[] = "/tmp/kaimoji-x-XXXXXX";
  if (mkdtemp(dir)) runtimeDir_ = dir;
  const std::string xvfb = FindTool("Xvfb");
  if (xvfb.empty()) return;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  const int null = DevNull();
  // -displayfd: the server picks a free display and writes its number.
  server_ = Spawn({xvfb, "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {}, null, null, null,
                  fds[1]);
  close(null);
  // With this copy closed, a server that dies early ends the read below at once.
  close(fds[1]);
  std::string number;
  char c = 0;
  // The 10 seconds apply to each character, not to the whole number.
  pollfd p{fds[0], POLLIN, 0};
  while (server_ > 0 && poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (!number.empty()) display_ = std::atoi(number.c_str());
}

XSession::~XSession() {
  // The server goes first, then the directory its clients used.
  End(server_);
  std::error_code ignored;
  if (!runtimeDir_.empty()) std::filesystem::remove_all(runtimeDir_, ignored);
}

std::vector<std::string> XSession::Env() const {
  // Overrides can replace a variable but not remove it, so WAYLAND_DISPLAY is set empty.
  return {"DISPLAY=" + Display(), "QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR=" + runtimeDir_};
}

Output XSession::Run(const std::vector<std::string>& argv, const std::string& input,
                     std::chrono::milliseconds limit) const {
  Output result;
  int inPipe[2], outPipe[2];
  if (pipe2(inPipe, O_CLOEXEC) != 0) return result;
  if (pipe2(outPipe, O_CLOEXEC) != 0) return close(inPipe[0]), close(inPipe[1]), result;
  const int null = DevNull();
  const pid_t pid = Spawn(argv, Env(), inPipe[0], outPipe[1], null);
  close(null);
  close(inPipe[0]);
  // While this copy stayed open, the read loop would never see end of file and would run to the
  // limit.
  close(outPipe[1]);
  if (!input.empty()) [[maybe_unused]] auto n = write(inPipe[1], input.data(), input.size());
  close(inPipe[1]);
  const auto end = std::chrono::steady_clock::now() + limit;
  char buffer[4096];
  for (;;) {
    pollfd p{outPipe[0], POLLIN, 0};
    // The time left is worked out anew each round, so the limit covers the whole output, not each
    // read.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    const ssize_t n = read(outPipe[0], buffer, sizeof buffer);
    if (n <= 0) break;
    result.out.append(buffer, static_cast<std::size_t>(n));
  }
  close(outPipe[0]);
  // A child that closed its output, or ran past the limit, gets up to 2 more seconds to exit;
  // after that it is ended and the status stays -1.
  result.status = pid > 0 ? WaitFor(pid, std::chrono::seconds(2)) : -1;
  if (result.status < 0) End(pid);
  return result;
}

std::string FindTool(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t colon = dirs.find(':', start);
    const std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    const std::string candidate = dir + "/" + name;
    // Empty entries, as in "/usr/bin::/bin", are skipped rather than taken as the current
    // directory.
    if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return {};
}

}  // namespace xreal
