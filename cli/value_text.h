// A value (or name) from the code it was read in to the output's code,
// appended to a string. UTF-8 output: UTF-8 values as they are, Shift-JIS
// as CP932, EUC-JP and JIS by their row and cell (the engine's arithmetic,
// the same pairs as the window's) through the CP932 table, which holds the
// NEC and IBM rows that browsers use; never through a guess of Shift-JIS.
// Shift-JIS output: the window's bytes for EUC-JP and JIS, CP932 for UTF-8
// values (a character it lacks becomes "&#N;"). With char_refs, "&#N;"
// references become their characters where the output code holds them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/cp932_encoder.h"
#include "cli/one_code.h"
#include "cli/utf8_text.h"
#include "cli/utf8_walks.h"

namespace kaimoji_cli {

// The value's Shift-JIS bytes as the window converts JIS and EUC-JP.
std::string ShiftJisOf(std::string_view value, ValueCode code);

// Working room of the UTF-8 conversion, kept by its owner from value to
// value so that a run of values allocates once.
struct ValueRoom {
  std::string shift_jis;  // EUC-JP and JIS on their way to UTF-8
  std::string utf8;       // the table walk's output
  std::string converted;  // a value with references, before they are resolved
  std::string text;       // a value converted by AppendUtf8Value for Utf8ValueInto
};

// references: the value's "&#" references are to be resolved, and it holds
// one (ValueBytes::reference: the caller has scanned it); false leaves the
// text as it is.
void AppendUtf8Value(std::string& out, std::string_view value, ValueCode code, bool references, ValueRoom& room);
// The same written at to, which has room for Utf8Room(value.size()) bytes
// (no value grows more in UTF-8); returns its length. ASCII, Shift-JIS and
// most EUC-JP values go there without a string between. Inline for
// Shift-JIS and EUC-JP without references, most of the values converted:
// their walks are called without a frame of this between.
// Utf8OtherValueInto takes the rest (ASCII, UTF-8, JIS, EUC-JP of two
// walks, values with references), and any value as well.
std::size_t Utf8OtherValueInto(std::string_view value, ValueCode code, bool references, ValueRoom& room, char* to);
// The walks themselves are called for them: a Shift-JIS value shorter than
// what the vector walk leaves is all the table walk's.
inline std::size_t Utf8ValueInto(std::string_view value, ValueCode code, bool references, ValueRoom& room,
                                 char* to) {
  const auto bytes = reinterpret_cast<const unsigned char*>(value.data());
  if (!references && code == ValueCode::ShiftJis) {
    return value.size() < utf8_walks::kWalkLeaves ? utf8_walks::TableWalk(bytes, value.size(), to)
                                                  : Utf8FromShiftJis(value, to);
  }
  if (!references && code == ValueCode::Euc) {
    const std::size_t length = utf8_walks::EucWalk(bytes, value.size(), to);
    if (length != utf8_walks::kEucNotWalked) return length;
  }
  return Utf8OtherValueInto(value, code, references, room, to);
}

void AppendShiftJisValue(std::string& out, std::string_view value, ValueCode code, bool references,
                         Cp932Encoder& encoder);

// The same, returned; with char_refs, references are looked for here.
std::string Utf8Value(std::string_view value, ValueCode code, bool char_refs);
std::string ShiftJisValue(std::string_view value, ValueCode code, bool char_refs, Cp932Encoder& encoder);

}  // namespace kaimoji_cli
