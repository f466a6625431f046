#include "cli/utf8_output.h"

#include "cli/cp932_table.h"
#include "cli/utf8_text.h"

namespace kaimoji_cli {
namespace {

// A piece of text whose UTF-8 form stays in the processor's cache.
constexpr std::size_t kPiece = 64 << 10;

bool MayLeadAPair(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return Utf8Length(kCp932Bytes[value]) == 0;
}

// Where the piece from begin may end so that its last character is whole:
// after a byte that can lead no pair, which either was a character or
// ended one, so the next byte starts one.
std::size_t PieceEnd(std::string_view text, std::size_t begin) {
  if (text.size() - begin <= kPiece) return text.size();
  for (std::size_t end = begin + kPiece; end > begin; --end) {
    if (!MayLeadAPair(text[end - 1])) return end;
  }
  // A whole piece of bytes that could lead pairs: end after the run.
  std::size_t end = begin + kPiece;
  while (end < text.size() && MayLeadAPair(text[end])) ++end;
  return end < text.size() ? end + 1 : end;
}

}  // namespace

void Utf8ConvertingSink::Write(std::string_view piece) {
  std::string joined;
  std::string_view text = piece;
  if (!held_.empty()) {
    joined = held_;
    joined += piece;
    text = joined;
  }
  std::size_t whole = text.size();
  while (whole > 0 && MayLeadAPair(text[whole - 1])) --whole;
  Convert(text.substr(0, whole));
  held_.assign(text.substr(whole));
}

void Utf8ConvertingSink::Finish() {
  Convert(held_);
  held_.clear();
}

void Utf8ConvertingSink::Convert(std::string_view whole) {
  for (std::size_t begin = 0; begin < whole.size();) {
    const std::size_t end = PieceEnd(whole, begin);
    const std::string_view piece = whole.substr(begin, end - begin);
    utf8_.Clear();
    utf8_.Grow(Utf8FromShiftJis(piece, utf8_.Reserve(Utf8Room(piece.size()))));
    next_.Write(utf8_.view());
    begin = end;
  }
}

}  // namespace kaimoji_cli
