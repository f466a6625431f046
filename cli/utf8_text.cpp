/*
 * Chooses the walk for each text: Shift-JIS takes the vector or the table walk, which give the
 * same bytes, and EUC-JP takes one that may give up.
 */
#include "cli/utf8_text.h"

#include "cli/utf8_walks.h"

namespace kaimoji_cli {

std::size_t Utf8FromShiftJis(std::string_view text, char* to) {
  const auto from = reinterpret_cast<const unsigned char*>(text.data());
  // Most form values are shorter than what the vector walk leaves anyway.
  const bool vector = text.size() >= utf8_walks::kWalkLeaves && utf8_walks::VectorWalkAvailable();
  return vector ? utf8_walks::VectorWalk(from, text.size(), to) : utf8_walks::TableWalk(from, text.size(), to);
}

std::optional<std::size_t> Utf8FromEucJp(std::string_view text, char* to) {
  const std::size_t length = utf8_walks::EucWalk(reinterpret_cast<const unsigned char*>(text.data()), text.size(), to);
  // By now the walk may have written part of its output into to, so those bytes mean nothing.
  if (length == utf8_walks::kEucNotWalked) return std::nullopt;
  return length;
}

ByteBuffer Utf8FromShiftJis(std::string_view text) {
  ByteBuffer utf8;
  // The length is known only after the walk, so this reserves the worst case: 31 bytes for 10.
  char* to = utf8.ReserveInHugePages(Utf8Room(text.size()));
  utf8.Grow(Utf8FromShiftJis(text, to));
  return utf8;
}

}  // namespace kaimoji_cli
