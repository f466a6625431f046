// A result view whose text the decoder writes in place, for views that take
// megabytes (the command-line decoder's). The decoder asks for room for a
// whole display block, writes the block there and commits it, instead of
// building it in a work buffer of its own and appending a copy. The window
// keeps the plain ResultView.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "engine/result_view.h"

namespace jconv {

class BulkResultView : public ResultView {
 public:
  // At least size writable bytes at the end of the text, their contents
  // undefined; valid until the next Room, Append or Clear. Throws what the
  // view's memory throws (std::bad_alloc).
  char* Room(std::size_t size) { return static_cast<std::size_t>(limit_ - end_) >= size ? end_ : MakeRoom(size); }

  // The first size bytes of the last Room (size at most what it was asked
  // for) join the text.
  void Commit(std::size_t size) { end_ += size; }

  // In pieces, so that a view that hands its text on as it grows (the
  // command line's) needs no room for a whole message that is one bad field.
  void Append(std::string_view text) final {
    constexpr std::size_t kPiece = std::size_t{64} << 10;
    while (!text.empty()) {
      const std::size_t size = text.size() < kPiece ? text.size() : kPiece;
      std::memcpy(Room(size), text.data(), size);
      Commit(size);
      text.remove_prefix(size);
    }
  }

 protected:
  // Makes the room that Room promises: [end_, limit_) at least size bytes.
  // Returns end_.
  virtual char* MakeRoom(std::size_t size) = 0;

  char* end_ = nullptr;    // where the text's next byte goes
  char* limit_ = nullptr;  // the end of the room behind it
};

}  // namespace jconv
