// Strict turn-taking between a test thread and the program's thread: exactly
// one of them runs at any time, so the program stays single-threaded in
// effect and the test may read the model whenever it holds the baton.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>

namespace headless {

// A wait that took longer than the limit: the test fails instead of hanging.
struct DriverTimeout : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Baton {
 public:
  static constexpr std::chrono::seconds kLimit{20};

  // Test side: waits until the program is idle (waiting for input) or has ended.
  void AwaitProgram();
  // Test side: hands one act to the idle program and waits as above.
  void Hand(std::function<void()> act);

  // Program side: the program is idle; waits for the next act and returns it.
  std::function<void()> Idle();
  // Program side: the program has ended (its thread is about to finish).
  void Ended();

  bool HasEnded();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool programsTurn_ = true;
  bool ended_ = false;
  std::function<void()> act_;
};

}  // namespace headless
