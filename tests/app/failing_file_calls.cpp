/*
 * Stands in for the C library's write, fsync and close, and makes one chosen call fail. Each
 * replacement asks Failure whether it is the armed call and otherwise forwards to the real
 * function, found with dlsym. The write replacement notes the descriptor it wrote to, and fsync
 * and close fail only on that one, so arming must come before the write.
 */
#include "tests/app/failing_file_calls.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <optional>

namespace app_test {
namespace {

std::atomic<int> armedCall{-1};
std::atomic<int> armedError{0};
std::atomic<int> lastWritten{-1};

template <class Function>
Function* Real(const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

// Disarms and gives the error when `call` on fd is the one to fail.
std::optional<int> Failure(FileCall call, int fd) {
  const bool onFile = call == FileCall::Write ? fd > STDERR_FILENO : fd == lastWritten.load();
  int expected = static_cast<int>(call);
  // The exchange disarms in the same step as it matches, so one arming fails one call.
  if (!onFile || !armedCall.compare_exchange_strong(expected, -1)) return std::nullopt;
  return armedError.load();
}

}  // namespace

void FailNextFileCall(FileCall call, int error) {
  lastWritten = -1;
  armedError = error;
  armedCall = static_cast<int>(call);
}

}  // namespace app_test

using app_test::FileCall;

extern "C" ssize_t write(int fd, const void* buffer, size_t count) {
  static auto* real = app_test::Real<ssize_t(int, const void*, size_t)>("write");
  if (const auto error = app_test::Failure(FileCall::Write, fd)) {
    errno = *error;
    return -1;
  }
  if (fd > STDERR_FILENO) app_test::lastWritten = fd;
  return real(fd, buffer, count);
}

extern "C" int fsync(int fd) {
  static auto* real = app_test::Real<int(int)>("fsync");
  if (const auto error = app_test::Failure(FileCall::Fsync, fd)) {
    errno = *error;
    return -1;
  }
  return real(fd);
}

extern "C" int close(int fd) {
  static auto* real = app_test::Real<int(int)>("close");
  if (const auto error = app_test::Failure(FileCall::Close, fd)) {
    real(fd);
    // Set after the real close, which may change errno itself.
    errno = *error;
    return -1;
  }
  return real(fd);
}
