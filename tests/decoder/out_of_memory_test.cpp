// Running out of memory mid-run: the run stops with redrawing resumed, the
// view holding whole blocks only, no error reported, and the caller told.
#include <gtest/gtest.h>

#include <memory_resource>
#include <new>
#include <string>

#include "engine/form_decoder.h"
#include "tests/decoder/recording_view.h"

using kaimoji_test::RecordingView;

namespace {

// Hands out memory from the default resource, but fails the n-th request.
class FailingResource : public std::pmr::memory_resource {
 public:
  explicit FailingResource(int fail_at) : fail_at_(fail_at) {}
  int requests = 0;

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override {
    if (++requests == fail_at_) throw std::bad_alloc();
    return std::pmr::get_default_resource()->allocate(bytes, alignment);
  }
  void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override {
    std::pmr::get_default_resource()->deallocate(p, bytes, alignment);
  }
  bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }

  int fail_at_;
};

// Each field is larger than the one before, so each one needs a larger buffer.
const std::string kMessage = "a=1&bb=22222222&ccc=" + std::string(100, '3') + "&d=" + std::string(1000, '4');

TEST(DecoderOutOfMemory, StopsAtTheFailingFieldWithWholeBlocks) {
  FailingResource counting(0);
  RecordingView full;
  ASSERT_EQ(jconv::DecodeFormMessage(kMessage, full, &counting), jconv::DecodeResult::Decoded);
  ASSERT_GE(counting.requests, 3);

  for (int n = 1; n <= counting.requests; ++n) {
    FailingResource failing(n);
    RecordingView view;
    EXPECT_EQ(jconv::DecodeFormMessage(kMessage, view, &failing), jconv::DecodeResult::OutOfMemory)
        << "failing request " << n;
    EXPECT_TRUE(view.redraw) << "failing request " << n;
    EXPECT_EQ(view.log.back(), "redraw on") << "failing request " << n;
    EXPECT_TRUE(view.errors.empty()) << "failing request " << n;
    // What the view holds is a run of whole blocks from the front.
    EXPECT_EQ(full.text.compare(0, view.text.size(), view.text), 0) << "failing request " << n;
    EXPECT_TRUE(view.text.empty() || view.text.ends_with("\r\n\r\n")) << "failing request " << n;
  }
}

// A view whose n-th append finds no memory, as the window's edit box may.
class FullView : public RecordingView {
 public:
  explicit FullView(int fail_at) : fail_at_(fail_at) {}
  void Append(std::string_view appended) override {
    if (++appends_ == fail_at_) throw std::bad_alloc();
    RecordingView::Append(appended);
  }

 private:
  int fail_at_;
  int appends_ = 0;
};

TEST(DecoderOutOfMemory, AViewThatRunsOutEndsTheRunTheSameWay) {
  for (int n = 1; n <= 4; ++n) {
    FullView view(n);
    EXPECT_EQ(jconv::DecodeFormMessage("a=1&b=2&bad", view), jconv::DecodeResult::OutOfMemory) << n;
    EXPECT_TRUE(view.redraw) << n;
    EXPECT_TRUE(view.errors.empty()) << n;
    EXPECT_EQ(view.log.back(), "redraw on") << n;
  }
}

TEST(DecoderOutOfMemory, LaterRunsWorkAgain) {
  FailingResource failing(1);
  RecordingView view;
  ASSERT_EQ(jconv::DecodeFormMessage("a=1", view, &failing), jconv::DecodeResult::OutOfMemory);
  EXPECT_EQ(view.text, "");
  EXPECT_EQ(jconv::DecodeFormMessage("a=1", view, &failing), jconv::DecodeResult::Decoded);
  EXPECT_EQ(view.text, "a:\r\n1\r\n\r\n");
}

}  // namespace
