// window_startup KAIMOJI [RUNS]: the time from starting kaimoji to its window
// on the screen, on the X display of $DISPLAY (an Xvfb of the caller's). The
// clock starts before the program is started and stops when the X server
// maps a window named "Kaimoji for Windows"; the program is then ended.
// Prints each run and the median in milliseconds.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

bool IsKaimojiWindow(Display* d, Window w) {
  char* name = nullptr;
  const bool match = XFetchName(d, w, &name) && name && std::strcmp(name, "Kaimoji for Windows") == 0;
  if (name) XFree(name);
  return match;
}

// Milliseconds from the start to the map, or a negative number on a failure.
double OneRun(Display* d, const char* program) {
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, True);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  char* argv[] = {const_cast<char*>(program), nullptr};
  if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) return -1;
  double ms = -1;
  const auto limit = start + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < limit && ms < 0) {
    if (!XPending(d)) {
      timespec pause{0, 200'000};
      nanosleep(&pause, nullptr);
      continue;
    }
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == MapNotify && IsKaimojiWindow(d, e.xmap.window)) {
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: window_startup KAIMOJI [RUNS]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::atoi(argv[2]) : 15;
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "window_startup: no X display\n");
    return 2;
  }
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const double ms = OneRun(d, argv[1]);
    if (ms < 0) {
      std::fprintf(stderr, "window_startup: run %d: no window\n", i + 1);
      return 1;
    }
    times.push_back(ms);
    std::printf("run %d: %.1f ms\n", i + 1, ms);
  }
  std::sort(times.begin(), times.end());
  std::printf("start to window shown: median %.1f ms, min %.1f ms, max %.1f ms (%d runs)\n", times[times.size() / 2],
              times.front(), times.back(), runs);
  XCloseDisplay(d);
  return 0;
}
