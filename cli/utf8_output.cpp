#include "cli/utf8_output.h"

#include "cli/byte_buffer.h"
#include "cli/cp932_table.h"
#include "cli/output_text.h"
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

void WritePieces(std::string_view text) {
  ByteBuffer utf8;
  for (std::size_t begin = 0; begin < text.size();) {
    const std::size_t end = PieceEnd(text, begin);
    const std::string_view piece = text.substr(begin, end - begin);
    utf8.Clear();
    utf8.Grow(Utf8FromShiftJis(piece, utf8.Reserve(Utf8Room(piece.size()))));
    WriteOutputText("", utf8.view());
    begin = end;
  }
}

}  // namespace

void WriteUtf8Text(const std::string& path, std::string_view text) {
  if (path.empty()) {
    WritePieces(text);
  } else {
    WriteOutputText(path, Utf8FromShiftJis(text).view());
  }
}

}  // namespace kaimoji_cli
