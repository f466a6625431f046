/*
 * Converts CP932 text to UTF-8 by table look-up, so that iconv is needed only while the table is
 * built. The first call of AppendUtf8FromCp932 makes the one table, and later calls only read it.
 * The table asks iconv for each single byte, and for pairs only where the first byte alone gave no
 * character. Append then walks the text, trying the single byte before the pair.
 */
#include "cp932_table.h"

#include <iconv.h>

#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace kaimoji_cli {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// One character's UTF-8 bytes; length 0 where the bytes are no character.
struct Entry {
  unsigned char length = 0;
  char bytes[3] = {};
};

class Cp932Table {
 public:
  Cp932Table() {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv has no CP932 table");
    for (unsigned first = 0; first < 256; ++first) {
      single_[first] = Convert(cd, {static_cast<char>(first)});
      for (unsigned second = 0x40; second < 256; ++second) {
        const std::string pair = {static_cast<char>(first), static_cast<char>(second)};
        // Needs single_[first] from just above. Pairs that are not asked for keep length 0, which
        // Append reads as no character.
        if (first >= 0x80 && single_[first].length == 0) pairs_[first * 256 + second] = Convert(cd, pair);
      }
    }
    iconv_close(cd);
  }

  void Append(std::string_view text, std::string& out) const {
    // No byte becomes more than three.
    const std::size_t start = out.size();
    out.resize(start + 3 * text.size());
    char* to = out.data() + start;
    for (std::size_t i = 0; i < text.size();) {
      const auto first = static_cast<unsigned char>(text[i]);
      if (first < 0x80) {
        *to++ = text[i++];
        continue;
      }
      const Entry* entry = &single_[first];
      std::size_t used = 1;
      if (entry->length == 0 && i + 1 < text.size()) {
        entry = &pairs_[first * 256 + static_cast<unsigned char>(text[i + 1])];
        used = 2;
      }
      // Only the first byte is replaced and the second is read again: 0x81 0x20 gives U+FFFD and
      // then a space.
      if (entry->length == 0) {
        std::memcpy(to, kReplacement.data(), kReplacement.size());
        to += kReplacement.size();
        i += 1;
      } else {
        std::memcpy(to, entry->bytes, 3);  // an entry's unused bytes are zero and get overwritten
        to += entry->length;
        i += used;
      }
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
  }

 private:
  static Entry Convert(iconv_t cd, std::string bytes) {
    Entry entry;
    char* in = bytes.data();
    std::size_t in_left = bytes.size();
    char* put = entry.bytes;
    std::size_t out_left = sizeof entry.bytes;
    // Puts the descriptor back in its initial state, so that a failed conversion cannot affect the
    // next one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in, &in_left, &put, &out_left) != static_cast<std::size_t>(-1) && in_left == 0) {
      entry.length = static_cast<unsigned char>(sizeof entry.bytes - out_left);
    }
    return entry;
  }

  std::array<Entry, 256> single_{};
  std::array<Entry, 65536> pairs_{};
};

const Cp932Table& Table() {
  // Built once; if the constructor throws, the next call tries again.
  static const std::unique_ptr<Cp932Table> table = std::make_unique<Cp932Table>();
  return *table;
}

}  // namespace

void AppendUtf8FromCp932(std::string_view text, std::string& out) { Table().Append(text, out); }

}  // namespace kaimoji_cli
