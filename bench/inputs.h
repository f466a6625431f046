// The large inputs of the benchmarks, made the same way for the Google
// Benchmark cases and for compare.sh (through kaimoji-bench-input). Each is
// deterministic and about `size` bytes long (never shorter).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kaimoji_bench {

// Form messages of URL-encoded fields, values of Japanese text in one code:
// "body=%B0%A1...&", about 93 % of the bytes in %XX escapes.
std::string EucFormMessage(std::size_t size);
std::string SjisFormMessage(std::size_t size);
std::string JisFormMessage(std::size_t size);

// Plain EUC-JP text in lines of CR LF, no URL encoding.
std::string PlainEucText(std::size_t size);

// EUC-JP text that DetectCode cannot decide (code 6): it reads all of it.
std::string UndecidedText(std::size_t size);

// Raw JIS text that switches to kanji and back every few bytes.
std::string PlainJisText(std::size_t size);

// "a=1&a=1&...": millions of the smallest fields.
std::string TinyFields(std::size_t size);

// Mail header lines up to size, then one short field.
std::string MailLinesFirst(std::size_t size);

// One field whose value is JIS with an escape sequence every few bytes.
std::string OneJisValue(std::size_t size);

// The inputs by name, for kaimoji-bench-input; empty for an unknown name.
std::string InputByName(std::string_view name, std::size_t size);
const char* InputNames();

}  // namespace kaimoji_bench
