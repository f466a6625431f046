/*
 * Stores finished rows in large blocks and writes them out once the final column count is known.
 * Rows short of columns are padded one by one; the first stretch with the full count ends that,
 * and the rest goes out block by block.
 */
#include "cli/table_rows.h"

#include <algorithm>
#include <string>

#include "cli/huge_pages.h"

namespace kaimoji_cli {

char* TableRows::NewBlock(std::size_t longest) {
  constexpr std::size_t kFirstBlock = std::size_t{64} << 10;
  constexpr std::size_t kLargeBlock = std::size_t{16} << 20;
  Block& block = blocks_.emplace_back();
  // A small first block, for the runs of one message or a few.
  if (blocks_.size() == 1 && longest <= kFirstBlock) return block.bytes.Reserve(kFirstBlock);
  char* const room = block.bytes.Reserve(std::max(longest, kLargeBlock) + kHugePageSize);
  // 0 when room already lies on a boundary; the extra page reserved above covers the skip, so
  // longest bytes still fit.
  block.begin = (kHugePageSize - reinterpret_cast<std::uintptr_t>(room) % kHugePageSize) % kHugePageSize;
  block.bytes.Grow(block.begin);
  AskForHugePages(room + block.begin, block.bytes.spare());
  return room + block.begin;
}

void TableRows::WriteTo(TextSink& sink, std::size_t cells, char separator) const {
  const std::string padding(cells, separator);
  std::size_t block = 0, written = 0, row_start = 0, row = 0, long_row = 0;
  for (const Stretch& stretch : stretches_) {
    if (stretch.cells == cells) break;
    for (std::size_t i = 0; i < stretch.rows; ++i, ++row) {
      while (row_start == blocks_[block].text().size()) {
        sink.Write(blocks_[block].text().substr(written));
        ++block;
        written = row_start = 0;
      }
      // kLongRow marks a row whose length is in long_rows_, taken in row order.
      const std::size_t length = lengths_[row] == kLongRow ? long_rows_[long_row++] : lengths_[row];
      const std::size_t end = row_start + length - 2;  // before its line break
      // The line break waits for a later write: with 5 columns, "a,b,c" goes out, then ",,", then
      // CR LF with what follows.
      sink.Write(blocks_[block].text().substr(written, end - written));
      sink.Write(std::string_view(padding).substr(0, cells - stretch.cells));
      written = end;
      row_start = end + 2;
    }
  }
  // The rows that have every column go out as they are, many at once.
  for (; block < blocks_.size(); ++block, written = 0) sink.Write(blocks_[block].text().substr(written));
}

}  // namespace kaimoji_cli
