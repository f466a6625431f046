// The one-code rule on any values (the input split at LF): it decides or
// keeps the per-value codes, always with a reason, the same whether the
// values' codes were known beforehand or worked out as needed, and every
// value then reads in a code the rule allows; EUC-JP values reach UTF-8
// the same in one walk as through Shift-JIS, and the same written in place
// as appended to a string, in every code. Each value is a block of exactly its
// length, so a read past it is an AddressSanitizer report.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/fuzz_text.h"
#include "engine/jconv.h"
#include "cli/one_code.h"
#include "cli/utf8_text.h"
#include "cli/value_text.h"

using kaimoji_fuzz::Require;
using kaimoji_cli::ValueCode;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::unique_ptr<char[]>> blocks;
  std::vector<std::string_view> values;
  std::vector<int> detected;
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  for (std::size_t at = 0; at <= all.size();) {
    std::size_t end = all.find('\n', at);
    if (end == std::string_view::npos) end = all.size();
    std::string value(all.substr(at, end - at));
    value = value.substr(0, value.find('\0'));
    blocks.push_back(std::make_unique<char[]>(value.size() + 1));
    value.copy(blocks.back().get(), value.size());
    blocks.back()[value.size()] = '\0';
    values.emplace_back(blocks.back().get(), value.size());
    detected.push_back(jconv::DetectCode(blocks.back().get(), value.size()));
    at = end + 1;
  }
  for (const std::string_view value : values) {
    const kaimoji_cli::ValueBytes bytes = kaimoji_cli::ScanValue(value);
    Require(kaimoji_cli::Utf8Value(value, ValueCode::Euc, false) ==
                kaimoji_cli::Utf8FromShiftJis(kaimoji_cli::ShiftJisOf(value, ValueCode::Euc)).view(),
            "EUC-JP to UTF-8 in one walk or two, as the engine's Shift-JIS through the table");
    Require(bytes.eight_bit == kaimoji_cli::HasEightBit(value) && bytes.utf8 == kaimoji_cli::IsValidUtf8(value) &&
                bytes.escape == (value.find('\x1b') != std::string_view::npos) &&
                bytes.euc == kaimoji_cli::IsValidEucJp(value) && bytes.sjis == kaimoji_cli::IsValidShiftJis(value) &&
                bytes.reference == (value.find("&#") != std::string_view::npos),
            "one walk over a value tells what the whole-text checks tell");
    kaimoji_cli::ValueRoom room;
    for (const ValueCode each :
         {ValueCode::Ascii, ValueCode::Utf8, ValueCode::Euc, ValueCode::ShiftJis, ValueCode::Jis}) {
      for (const bool references : {false, bytes.reference}) {
        std::string appended = "x";
        kaimoji_cli::AppendUtf8Value(appended, value, each, references, room);
        std::string in_place(kaimoji_cli::Utf8Room(value.size()), '\0');
        in_place.resize(kaimoji_cli::Utf8ValueInto(value, each, references, room, in_place.data()));
        Require("x" + in_place == appended, "a value written in place as appended to a string");
        std::string other(kaimoji_cli::Utf8Room(value.size()), '\0');
        other.resize(kaimoji_cli::Utf8OtherValueInto(value, each, references, room, other.data()));
        Require(other == in_place, "Utf8OtherValueInto, where the inline entry sends the rest, gives the same for every value");
      }
    }
  }
  std::vector<int> unknown(values.size(), 0);
  const kaimoji_cli::MessageCode lazy = kaimoji_cli::DecideMessageCode(values, unknown, "");
  const kaimoji_cli::MessageCode code = kaimoji_cli::DecideMessageCode(values, detected, "");
  Require(lazy.decided == code.decided && lazy.code == code.code && lazy.basis == code.basis,
          "the verdict is the same whether the codes were known or worked out");
  for (std::size_t i = 0; i < values.size(); ++i) {
    Require(unknown[i] == 0 || unknown[i] == detected[i], "a code worked out is the value's DetectCode");
  }
  Require(!kaimoji_cli::DescribeMessageCode(code).empty(), "a reason for every verdict");
  Require(code.decided == (code.basis != kaimoji_cli::CodeBasis::Undecided), "decided exactly when a basis says so");
  for (std::size_t i = 0; i < values.size(); ++i) {
    const ValueCode value_code = kaimoji_cli::CodeOfValue(values[i], detected[i], code);
    if (code.decided && code.code == ValueCode::Utf8 && value_code == ValueCode::Utf8) {
      Require(kaimoji_cli::IsValidUtf8(values[i]), "a UTF-8 message holds only valid UTF-8 values");
    }
    if (!kaimoji_cli::HasEightBit(values[i]) && value_code != ValueCode::Jis) {
      Require(value_code == ValueCode::Ascii, "7-bit values stay as they are");
    }
  }
  return 0;
}
