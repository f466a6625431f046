// Real X for the window tests: an Xvfb server of the test's own, the
// programs started on it, and the desktop tools (xclip, xdotool) run against
// it. Every wait has a limit, so a stuck program fails the test instead of
// holding it up.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace xreal {

// A child process, ended (by its id) when the object goes.
class Process {
 public:
  Process(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& input = {});
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  bool Started() const { return pid_ > 0; }
  // The exit status once the process has ended within the limit, else -1.
  int Wait(std::chrono::milliseconds limit);

 private:
  pid_t pid_ = -1;
  int status_ = -1;
};

struct Output {
  int status = -1;
  std::string out;
};

class XSession {
 public:
  // Starts Xvfb on a free display; Ok() tells whether it runs.
  XSession();
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  bool Ok() const { return display_ >= 0; }
  std::string Display() const { return ":" + std::to_string(display_); }
  // A folder of this session's own, removed with it: another run of the
  // suite may be at work beside this one.
  const std::string& RuntimeDir() const { return runtimeDir_; }
  // The environment for programs on this display.
  std::vector<std::string> Env() const;

  // Runs a tool to its end (at most `limit`) and returns what it printed.
  Output Run(const std::vector<std::string>& argv, const std::string& input = {},
             std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

 private:
  pid_t server_ = -1;
  int display_ = -1;
  std::string runtimeDir_;  // XDG_RUNTIME_DIR of the programs, private as it must be
};

// The first tool of that name on the PATH, or empty.
std::string FindTool(const std::string& name);

}  // namespace xreal
