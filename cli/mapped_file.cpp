/*
 * Maps an input file read-only and turns a SIGBUS inside the mapping into a message and exit
 * status 2. The constructor fills the globals that OnBusError reads and only then installs it. The
 * destructor goes the other way round, giving the signal back to its earlier handler before the
 * memory is unmapped.
 */
#include "cli/mapped_file.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace kaimoji_cli {
namespace {

// What the handler reads; all set before it is installed.
std::uintptr_t g_begin = 0;
std::uintptr_t g_end = 0;
std::string g_message;
struct sigaction g_previous {};

// Only async-signal-safe calls here.
void OnBusError(int, siginfo_t* info, void*) {
  const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
  if (at >= g_begin && at < g_end) {
    const char* left = g_message.data();
    std::size_t count = g_message.size();
    while (count > 0) {
      // write may take only part of the message, so the loop goes on with the rest; an error ends
      // it, since the program exits either way.
      const ssize_t put = write(STDERR_FILENO, left, count);
      if (put <= 0) break;
      left += put;
      count -= static_cast<std::size_t>(put);
    }
    _exit(2);
  }
  // Not the input's fault: die of it as if nobody had caught it.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(SIGBUS, &fallback, nullptr);
  // SIGBUS is blocked while its handler runs, so this one stays pending and ends the program when
  // the handler returns.
  raise(SIGBUS);
}

}  // namespace

MappedFile::MappedFile(int fd, std::size_t size, const std::string& name) {
  g_message = "kaimoji-decode: " + name + " changed while it was being read\n";
  void* data = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  if (data == MAP_FAILED) return;
  data_ = static_cast<const char*>(data);
  size_ = size;
  g_begin = reinterpret_cast<std::uintptr_t>(data_);
  g_end = g_begin + size_;
  struct sigaction on_bus_error {};
  on_bus_error.sa_sigaction = OnBusError;
  on_bus_error.sa_flags = SA_SIGINFO;
  sigemptyset(&on_bus_error.sa_mask);
  sigaction(SIGBUS, &on_bus_error, &g_previous);
}

MappedFile::~MappedFile() {
  if (!mapped()) return;
  sigaction(SIGBUS, &g_previous, nullptr);
  munmap(const_cast<char*>(data_), size_);
  g_begin = g_end = 0;
}

}  // namespace kaimoji_cli
