// A memory resource over the default one that counts requests, can refuse
// the n-th, and checks that every block comes back once, with the size and
// alignment it was taken with.
#pragma once

#include <cstddef>
#include <map>
#include <memory_resource>
#include <new>
#include <utility>

#include "tests/fuzz/fuzz_text.h"

namespace kaimoji_fuzz {

class AccountingResource : public std::pmr::memory_resource {
 public:
  // fail_at 0: no request fails.
  explicit AccountingResource(std::size_t fail_at = 0) : fail_at_(fail_at) {}
  ~AccountingResource() override { Require(live_.empty(), "the decoder did not give back a block"); }

  std::size_t requests() const { return requests_; }
  bool failed() const { return failed_; }

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override {
    if (++requests_ == fail_at_) {
      failed_ = true;
      throw std::bad_alloc();
    }
    void* block = std::pmr::get_default_resource()->allocate(bytes, alignment);
    live_[block] = {bytes, alignment};
    return block;
  }

  void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override {
    const auto found = live_.find(block);
    Require(found != live_.end(), "the decoder gave back a block it did not take, or twice");
    Require(found->second == std::make_pair(bytes, alignment),
            "the decoder gave back a block with another size or alignment");
    live_.erase(found);
    std::pmr::get_default_resource()->deallocate(block, bytes, alignment);
  }

  bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }

  std::size_t fail_at_;
  std::size_t requests_ = 0;
  bool failed_ = false;
  std::map<void*, std::pair<std::size_t, std::size_t>> live_;
};

}  // namespace kaimoji_fuzz
