// kaimoji-bench-run IN OUT COMMAND [ARG...]: runs COMMAND with standard input
// from IN and standard output to OUT, then prints
// "CPU_SECONDS WALL_SECONDS PEAK_KIB STATUS USER_SECONDS SYSTEM_SECONDS
// MINOR_FAULTS": its processor time (user and system), its wall time, its
// peak resident memory, its exit status, then the two parts of its
// processor time apart and its page faults that read nothing from disk.
// The system's part is where fresh memory shows: on a virtual machine it
// moves with what the host still holds of the memory handed out (see
// bench/RESULTS.md). The split is the kernel's, sampled at its clock ticks.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace {

[[noreturn]] void RunChild(const char* in, const char* out, char** command) {
  const int input = open(in, O_RDONLY);
  const int output = open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (input < 0 || output < 0 || dup2(input, 0) < 0 || dup2(output, 1) < 0) _exit(127);
  execvp(command[0], command);
  _exit(127);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: kaimoji-bench-run IN OUT COMMAND [ARG...]\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) return 2;
  if (child == 0) RunChild(argv[1], argv[2], argv + 3);
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return 2;
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  const double user = seconds(usage.ru_utime);
  const double system = seconds(usage.ru_stime);
  std::printf("%.6f %.6f %ld %d %.6f %.6f %ld\n", user + system, took.count(), usage.ru_maxrss,
              WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), user, system, usage.ru_minflt);
  return 0;
}
