#include "cli/euc_text.h"

#include "engine/jconv.h"

namespace kaimoji_cli {
namespace {

// The bytes that take the byte after them into their step of EUC2ShiftJIS.
bool TakesNext(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte == 0x8E || (byte >= 0xA1 && byte <= 0xFE);
}

// Whether the text's last byte begins a step of its own, which would take
// the next piece's first byte. The text begins a step, and so does every
// run of such bytes (the byte before it ends a step), so an odd run at the
// end leaves its last byte waiting.
bool EndsWithOpenPair(std::string_view text) {
  std::size_t run = 0;
  while (run < text.size() && TakesNext(text[text.size() - 1 - run])) ++run;
  return run % 2 == 1;
}

}  // namespace

char* EucConvertingSink::Room(std::size_t size) {
  if (size > capacity_) {
    converted_ = std::make_unique_for_overwrite<char[]>(size);
    capacity_ = size;
  }
  return converted_.get();
}

void EucConvertingSink::Write(std::string_view piece) {
  if (piece.empty()) return;
  char* const begin = Room(piece.size() + 2);
  char* to = begin;
  if (holding_) {
    const char pair[2] = {held_, piece.front()};
    to += jconv::EUC2ShiftJIS(pair, 2, to);
    piece.remove_prefix(1);
    holding_ = false;
  }
  if (EndsWithOpenPair(piece)) {
    held_ = piece.back();
    holding_ = true;
    piece.remove_suffix(1);
  }
  to += jconv::EUC2ShiftJIS(piece.data(), piece.size(), to);
  next_.Write({begin, static_cast<std::size_t>(to - begin)});
}

void EucConvertingSink::Finish() {
  if (!holding_) return;
  holding_ = false;
  next_.Write({&held_, 1});  // alone at the end it is copied
}

}  // namespace kaimoji_cli
