#include "cli/transfer_decoding.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cli/ascii_text.h"

namespace kaimoji_cli {
namespace {

// The length of a soft break at text[at] ("=" already passed): blanks, then
// CR LF, LF or the end of the text; 0 when it is none.
std::size_t SoftBreakLength(std::string_view text, std::size_t at) {
  std::size_t i = at;
  while (i < text.size() && IsBlank(text[i])) ++i;
  // For a "=" that is the very last character this is 0 as well, the same as for no break, so both
  // callers test for the end of the text themselves.
  if (i == text.size()) return i - at;
  if (text[i] == '\n') return i + 1 - at;
  if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') return i + 2 - at;
  return 0;
}

// Copies the bytes from p up to the next "=" (or end) to `to`, which stands
// no further on than p (decoding never grows), so that the room for the
// whole text holds the 16 bytes copied a step; returns where the "=" (or
// end) is, `to` moved past the bytes copied. Runs of a body are short (a
// soft break ends a line of at most 76 bytes, and a form's every "=" is
// "=3D"), so 16 bytes are tested and copied a step with SSE2 rather than a
// search and a copy called for each.
const char* CopyBeforeEquals(const char* p, const char* end, char*& to) {
#if defined(__SSE2__)
  const __m128i equals = _mm_set1_epi8('=');
  for (; end - p >= 16; p += 16, to += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), bytes);
    const unsigned found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, equals)));
    if (found != 0) {
      const int run = std::countr_zero(found);
      to += run;
      return p + run;
    }
  }
  // Fewer than 16 bytes are left.
  for (; p != end && *p != '='; ++p) *to++ = *p;
  return p;
#else
  const void* const eq = std::memchr(p, '=', static_cast<std::size_t>(end - p));
  const char* const stop = eq == nullptr ? end : static_cast<const char*>(eq);
  std::memcpy(to, p, static_cast<std::size_t>(stop - p));
  to += stop - p;
  return stop;
#endif
}

constexpr std::array<signed char, 256> Base64Values() {
  std::array<signed char, 256> values{};
  for (auto& v : values) v = -1;
  constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < alphabet.size(); ++i) {
    values[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
  }
  return values;
}

constexpr auto kBase64 = Base64Values();

// HexDigit of every byte, looked up twice for each "=" of a body.
constexpr std::array<signed char, 256> HexValues() {
  std::array<signed char, 256> values{};
  for (std::size_t c = 0; c < values.size(); ++c) values[c] = static_cast<signed char>(HexDigit(static_cast<char>(c)));
  return values;
}

constexpr auto kHex = HexValues();

// What the byte after an "=" starts: a hex digit's value, or a soft break's
// LF or CR; anything else (a blank before a break, a stray "=") is left to
// the slow road.
constexpr signed char kAfterLf = -2, kAfterCr = -3;

constexpr std::array<signed char, 256> AfterEqualsValues() {
  std::array<signed char, 256> values = HexValues();
  values['\n'] = kAfterLf;
  values['\r'] = kAfterCr;
  return values;
}

constexpr auto kAfterEquals = AfterEqualsValues();

}  // namespace

bool DecodeQuotedPrintableInto(std::string_view text, std::string& bytes) {
  // The bytes never outgrow the text: written through a pointer, each run
  // up to the next "=" copied at once.
  bytes.resize(text.size());
  char* to = bytes.data();
  const char* const end = text.data() + text.size();
  bool malformed = false;
  for (const char* p = CopyBeforeEquals(text.data(), end, to); p != end; p = CopyBeforeEquals(p, end, to)) {
    // p stands at the "=". The two common kinds, "=XX" and a soft break
    // without blanks, by one look at the byte after it.
    if (end - p >= 3) {
      const int after = kAfterEquals[static_cast<unsigned char>(p[1])];
      if (after >= 0) {
        const int low = kHex[static_cast<unsigned char>(p[2])];
        if (low >= 0) {
          *to++ = static_cast<char>(after * 16 + low);
          p += 3;
          continue;
        }
      } else if (after == kAfterLf) {
        p += 2;
        continue;
      } else if (after == kAfterCr && p[2] == '\n') {
        p += 3;
        continue;
      }
    }
    // The rest: a soft break after blanks or at the end, or an "=" that
    // stays (an escape cut off by the end among them).
    ++p;
    const std::size_t at = static_cast<std::size_t>(p - text.data());
    if (const std::size_t soft = SoftBreakLength(text, at); soft > 0 || p == end) {
      p += soft;
    } else {
      *to++ = '=';
      malformed = true;
    }
  }
  bytes.resize(static_cast<std::size_t>(to - bytes.data()));
  return !malformed;
}

Decoded DecodeQuotedPrintable(std::string_view text) {
  Decoded out;
  out.malformed = !DecodeQuotedPrintableInto(text, out.bytes);
  return out;
}

char* DecodeBase64To(std::string_view text, char* to, bool& malformed) {
  // Whole groups of four letters of the alphabet, three bytes each, until a
  // group holds something else ("=", a blank, a line break, a stray byte),
  // which the walk below takes byte by byte from that group on.
  std::size_t group = 0;
  for (; group + 4 <= text.size(); group += 4) {
    const auto value = [&](std::size_t k) { return int{kBase64[static_cast<unsigned char>(text[group + k])]}; };
    const int a = value(0), b = value(1), c = value(2), d = value(3);
    if ((a | b | c | d) < 0) break;
    const unsigned bits = static_cast<unsigned>(a) << 18 | static_cast<unsigned>(b) << 12 |
                          static_cast<unsigned>(c) << 6 | static_cast<unsigned>(d);
    *to++ = static_cast<char>(bits >> 16);
    *to++ = static_cast<char>(bits >> 8);
    *to++ = static_cast<char>(bits);
  }
  unsigned bits = 0;
  int count = 0;
  malformed = false;
  for (const char c : text.substr(group)) {
    if (c == '=') break;
    const int value = kBase64[static_cast<unsigned char>(c)];
    if (value < 0) {
      if (!IsBlank(c) && c != '\r' && c != '\n') malformed = true;
      continue;
    }
    bits = (bits << 6) | static_cast<unsigned>(value);
    if (++count == 4) {
      *to++ = static_cast<char>(bits >> 16);
      *to++ = static_cast<char>(bits >> 8);
      *to++ = static_cast<char>(bits);
      bits = 0;
      count = 0;
    }
  }
  if (count == 1) malformed = true;
  if (count >= 2) *to++ = static_cast<char>(bits >> (count * 6 - 8));
  if (count == 3) *to++ = static_cast<char>(bits >> 2);
  return to;
}

bool DecodeBase64Into(std::string_view text, std::string& bytes) {
  bytes.resize(text.size() / 4 * 3 + 3);
  bool malformed = false;
  bytes.resize(static_cast<std::size_t>(DecodeBase64To(text, bytes.data(), malformed) - bytes.data()));
  return !malformed;
}

Decoded DecodeBase64(std::string_view text) {
  Decoded out;
  out.malformed = !DecodeBase64Into(text, out.bytes);
  return out;
}

bool DecodeTransferInto(std::string_view encoding, std::string_view text, std::string& bytes) {
  const std::string_view name = TrimBlanks(encoding);
  const auto is = [name](std::string_view known) { return EqualsIgnoringCase(name, known); };
  if (is("quoted-printable")) return DecodeQuotedPrintableInto(text, bytes);
  if (is("base64")) return DecodeBase64Into(text, bytes);
  bytes.assign(text);
  return name.empty() || is("7bit") || is("8bit") || is("binary");
}

Decoded DecodeTransfer(std::string_view encoding, std::string_view text) {
  Decoded out;
  out.malformed = !DecodeTransferInto(encoding, text, out.bytes);
  return out;
}

bool LooksQuotedPrintable(std::string_view text) {
  bool escaped_equals = false;
  for (std::size_t eq = text.find('='); eq != std::string_view::npos; eq = text.find('=', eq + 1)) {
    const std::size_t at = eq + 1;
    if (at + 1 < text.size() && HexDigit(text[at]) >= 0 && HexDigit(text[at + 1]) >= 0) {
      // One "=3D" is enough, but the loop goes on, since a later bad "=" still rules the text out.
      escaped_equals |= text[at] == '3' && LowerAscii(text[at + 1]) == 'd';
    } else if (at < text.size() && SoftBreakLength(text, at) == 0) {
      return false;
    }
  }
  return escaped_equals;
}

}  // namespace kaimoji_cli
