// The rows of a CSV or TSV table, kept until the last record has named
// every column: the header row comes first, so nothing can go out before.
// A batch's rows fill tens of megabytes, so they are kept in blocks that
// never move (one block grown by doubling would be copied into fresh pages
// each time), the large ones in huge pages, with four bytes of length per
// row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "cli/byte_buffer.h"
#include "cli/display_text.h"

namespace kaimoji_cli {

class TableRows {
 public:
  // Room for the next row, of at most longest bytes. Inline, as Add: they
  // are called for every row.
  char* Room(std::size_t longest) {
    if (!blocks_.empty() && blocks_.back().bytes.spare() >= longest) return blocks_.back().bytes.Reserve(longest);
    return NewBlock(longest);
  }
  // The row just written into that room: length bytes, its line break
  // (CR LF) included, with cells columns.
  void Add(std::size_t length, std::size_t cells) {
    blocks_.back().bytes.Grow(length);
    if (stretches_.empty() || stretches_.back().cells != cells) stretches_.push_back({cells, 0});
    ++stretches_.back().rows;
    lengths_.push_back(length < kLongRow ? static_cast<std::uint32_t>(length) : kLongRow);
    if (length >= kLongRow) long_rows_.push_back(length);
  }
  // Every row in turn to sink, a row of fewer than cells columns with the
  // separators of the empty cells it lacks before its line break.
  void WriteTo(TextSink& sink, std::size_t cells, char separator) const;

 private:
  // A block of rows: they start at begin, a huge page's boundary in a large
  // block, since huge pages hold only whole aligned 2 MiB.
  struct Block {
    ByteBuffer bytes;
    std::size_t begin = 0;
    std::string_view text() const { return bytes.view().substr(begin); }
  };

  // Rows in turn that were written with the same number of columns. The
  // columns only grow, so only the rows of the first stretches lack some.
  struct Stretch {
    std::size_t cells;
    std::size_t rows;
  };

  // A block for a row that the last one has no room for; its room.
  char* NewBlock(std::size_t longest);

  std::vector<Block> blocks_;  // each row lies in one block
  std::vector<Stretch> stretches_;
  // Each row's length; a row of 4 GiB or more, which no form needs, has
  // kLongRow here and its length in long_rows_.
  static constexpr std::uint32_t kLongRow = UINT32_MAX;
  std::vector<std::uint32_t> lengths_;
  std::vector<std::size_t> long_rows_;
};

}  // namespace kaimoji_cli
