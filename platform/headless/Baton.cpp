/*
 * Passes acts one at a time from a test thread to the program's thread. Hand stores an act, sets
 * programsTurn_ and blocks; Idle clears the flag and blocks until the next act.
 */
#include "platform/headless/Baton.h"

#include <utility>

namespace headless {

void Baton::AwaitProgram() {
  std::unique_lock lock(mutex_);
  if (!changed_.wait_for(lock, kLimit, [this] { return !programsTurn_; })) {
    throw DriverTimeout("the program did not come back to wait for input in time");
  }
}

void Baton::Hand(std::function<void()> act) {
  {
    std::lock_guard lock(mutex_);
    // After the end no thread would take the act, so it is dropped without waiting.
    if (ended_) return;
    act_ = std::move(act);
    programsTurn_ = true;
  }
  changed_.notify_all();
  AwaitProgram();
}

std::function<void()> Baton::Idle() {
  std::unique_lock lock(mutex_);
  programsTurn_ = false;
  changed_.notify_all();
  // The test thread holds the baton as long as it likes: no limit here.
  changed_.wait(lock, [this] { return programsTurn_; });
  return std::exchange(act_, nullptr);
}

void Baton::Ended() {
  {
    std::lock_guard lock(mutex_);
    ended_ = true;
    programsTurn_ = false;
  }
  changed_.notify_all();
}

bool Baton::HasEnded() {
  std::lock_guard lock(mutex_);
  return ended_;
}

}  // namespace headless
