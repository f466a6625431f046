#include "cli/value_bytes.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "cli/ascii_text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kaimoji_cli {
namespace {

constexpr unsigned Byte(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

constexpr bool InRange(unsigned byte, unsigned low, unsigned high) { return byte >= low && byte <= high; }

// Utf8Length, small enough to be inlined into the walks that call it for
// every character.
inline std::size_t SequenceLength(std::string_view text, std::size_t i) {
  const unsigned lead = Byte(text, i);
  if (lead < 0x80) return 1;
  if (lead < 0xC2 || lead > 0xF4) return 0;
  const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (i + length > text.size()) return 0;
  // The second byte's range is narrower after E0, ED, F0 and F4 (no
  // overlong forms, surrogates or values past U+10FFFF).
  const unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  const unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  if (!InRange(Byte(text, i + 1), low, high)) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if ((Byte(text, i + k) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// The three codes' validity walked in step, one small machine each, so
// that one pass over an 8-bit value tells all three. Each machine's state
// is what it waits for; a bad byte is a state it never leaves. The rules
// are IsValidUtf8's, IsValidEucJp's and IsValidShiftJis's, which the tests
// and the one-code fuzz target hold this walk to.
namespace validity {

// UTF-8: a lead, 1 to 3 more continuation bytes, or the narrower second
// byte after E0, ED, F0 and F4 (no overlong forms, surrogates or values
// past U+10FFFF).
enum : unsigned { kU0, kU1, kU2, kU3, kUAfterE0, kUAfterED, kUAfterF0, kUAfterF4, kUBad, kUStates };
// EUC-JP: a lead, the trail of a pair, of a half-width katakana (after
// 0x8E) or the first of JIS X 0212's two (after 0x8F).
enum : unsigned { kE0, kEPair, kEKana, kE0212, kEBad, kEStates };
// Shift-JIS: a lead or the trail of a pair.
enum : unsigned { kS0, kSTrail, kSBad, kSStates };

constexpr unsigned Utf8Step(unsigned state, unsigned b) {
  const bool continuation = InRange(b, 0x80, 0xBF);
  switch (state) {
    case kU0:
      if (b < 0x80) return kU0;
      if (InRange(b, 0xC2, 0xDF)) return kU1;
      if (b == 0xE0) return kUAfterE0;
      if (b == 0xED) return kUAfterED;
      if (InRange(b, 0xE1, 0xEF)) return kU2;
      if (b == 0xF0) return kUAfterF0;
      if (b == 0xF4) return kUAfterF4;
      if (InRange(b, 0xF1, 0xF3)) return kU3;
      return kUBad;
    case kU1: return continuation ? kU0 : kUBad;
    case kU2: return continuation ? kU1 : kUBad;
    case kU3: return continuation ? kU2 : kUBad;
    case kUAfterE0: return InRange(b, 0xA0, 0xBF) ? kU1 : kUBad;
    case kUAfterED: return InRange(b, 0x80, 0x9F) ? kU1 : kUBad;
    case kUAfterF0: return InRange(b, 0x90, 0xBF) ? kU2 : kUBad;
    case kUAfterF4: return InRange(b, 0x80, 0x8F) ? kU2 : kUBad;
  }
  return kUBad;
}

constexpr unsigned EucStep(unsigned state, unsigned b) {
  switch (state) {
    case kE0:
      if (b < 0x80) return kE0;
      if (b == 0x8E) return kEKana;
      if (b == 0x8F) return kE0212;
      return InRange(b, 0xA1, 0xFE) ? kEPair : kEBad;
    case kEPair: return InRange(b, 0xA1, 0xFE) ? kE0 : kEBad;
    case kEKana: return InRange(b, 0xA1, 0xDF) ? kE0 : kEBad;
    case kE0212: return InRange(b, 0xA1, 0xFE) ? kEPair : kEBad;
  }
  return kEBad;
}

constexpr unsigned ShiftJisStep(unsigned state, unsigned b) {
  switch (state) {
    case kS0:
      if (b < 0x80 || InRange(b, 0xA1, 0xDF)) return kS0;
      return InRange(b, 0x81, 0x9F) || InRange(b, 0xE0, 0xFC) ? kSTrail : kSBad;
    case kSTrail: return InRange(b, 0x40, 0x7E) || InRange(b, 0x80, 0xFC) ? kS0 : kSBad;
  }
  return kSBad;
}

// The three states as one, and each state's next for every byte.
constexpr unsigned kStates = unsigned{kUStates} * unsigned{kEStates} * unsigned{kSStates};
constexpr unsigned Joined(unsigned u, unsigned e, unsigned s) { return (u * unsigned{kEStates} + e) * unsigned{kSStates} + s; }

// What an end in each joined state means: which codes the text is valid in.
enum : std::uint8_t { kValidUtf8 = 1, kValidEuc = 2, kValidShiftJis = 4 };

constexpr unsigned NextState(unsigned state, unsigned b) {
  const unsigned u = state / (unsigned{kEStates} * unsigned{kSStates});
  const unsigned e = state / unsigned{kSStates} % unsigned{kEStates};
  const unsigned s = state % unsigned{kSStates};
  return Joined(Utf8Step(u, b), EucStep(e, b), ShiftJisStep(s, b));
}

// Bytes that every state treats alike are one class (about 20 of them), so
// that a table can take two bytes a step: the walk is a chain of dependent
// look-ups, and two bytes a link halve it. A byte's class is known by its
// next state in each state of the three machines, packed in one word (4
// bits for each UTF-8 state, 3 for EUC-JP, 2 for Shift-JIS): cheap enough
// for every compiler to work out at compile time.
constexpr std::uint64_t ColumnOf(unsigned b) {
  std::uint64_t column = 0;
  for (unsigned u = 0; u < kUStates; ++u) column = column << 4 | Utf8Step(u, b);
  for (unsigned e = 0; e < kEStates; ++e) column = column << 3 | EucStep(e, b);
  for (unsigned s = 0; s < kSStates; ++s) column = column << 2 | ShiftJisStep(s, b);
  return column;
}
static_assert(kUStates <= 16 && kEStates <= 8 && kSStates <= 4 && 4 * kUStates + 3 * kEStates + 2 * kSStates <= 64);

struct Classes {
  std::array<std::uint8_t, 256> of{};
  std::array<std::uint8_t, 256> first_byte{};  // a byte of each class
  unsigned count = 0;
};

constexpr Classes MakeClasses() {
  Classes c;
  std::array<std::uint64_t, 256> columns{};
  for (unsigned b = 0; b < 256; ++b) {
    const std::uint64_t column = ColumnOf(b);
    unsigned k = 0;
    while (k < c.count && columns[k] != column) ++k;
    if (k == c.count) {
      columns[k] = column;
      c.first_byte[c.count++] = static_cast<std::uint8_t>(b);
    }
    c.of[b] = static_cast<std::uint8_t>(k);
  }
  return c;
}

constexpr Classes kClasses = MakeClasses();
// One more class stands for no byte: the odd last byte of a text steps
// with it as its second.
constexpr unsigned kNoByte = kClasses.count;
constexpr unsigned kPairs = (kClasses.count + 1) * (kClasses.count + 1);
static_assert(kStates * kPairs <= 65536, "a row's start must fit 16 bits");

// A next state is kept as its row's start, state * kPairs, so that a step
// adds the pair's column to it and looks up, with no multiply on the
// walk's chain. The columns of two bytes come from one look-up of both.
struct Machine {
  std::array<std::uint16_t, kStates * kPairs> next{};
  std::array<std::uint16_t, 65536> pair{};  // by the two bytes as a word in memory
  std::array<std::uint16_t, 256> single{};  // a byte followed by none
  std::array<std::uint8_t, kStates> valid{};
};

constexpr Machine MakeMachine() {
  Machine m;
  constexpr unsigned kWidth = kClasses.count + 1;
  for (unsigned state = 0; state < kStates; ++state) {
    const unsigned u = state / (unsigned{kEStates} * unsigned{kSStates});
    const unsigned e = state / unsigned{kSStates} % unsigned{kEStates};
    const unsigned s = state % unsigned{kSStates};
    m.valid[state] = static_cast<std::uint8_t>((u == kU0 ? kValidUtf8 : 0) | (e == kE0 ? kValidEuc : 0) |
                                               (s == kS0 ? kValidShiftJis : 0));
    for (unsigned first = 0; first < kClasses.count; ++first) {
      const unsigned middle = NextState(state, kClasses.first_byte[first]);
      for (unsigned second = 0; second <= kClasses.count; ++second) {
        const unsigned to = second == kNoByte ? middle : NextState(middle, kClasses.first_byte[second]);
        m.next[state * kPairs + first * kWidth + second] = static_cast<std::uint16_t>(to * kPairs);
      }
    }
  }
  constexpr bool kLittle = std::endian::native == std::endian::little;
  for (unsigned w = 0; w < 65536; ++w) {
    const unsigned first = kLittle ? w & 0xFF : w >> 8, second = kLittle ? w >> 8 : w & 0xFF;
    m.pair[w] = static_cast<std::uint16_t>(kClasses.of[first] * kWidth + kClasses.of[second]);
  }
  for (unsigned b = 0; b < 256; ++b) m.single[b] = static_cast<std::uint16_t>(kClasses.of[b] * kWidth + kNoByte);
  return m;
}

// Made at compile time where the compiler evaluates that much, else at start.
const Machine kMachine = MakeMachine();

// Which codes the text is valid in, walked from its first 8-bit byte (the
// 7-bit bytes before it leave every machine where it started), two bytes
// a step and two steps a turn. The two bytes' column does not wait on the
// state, so only the state's look-up is on the chain.
std::uint8_t ValidCodes(std::string_view text, std::size_t first_eight_bit) {
  const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
  const auto pair = [bytes](std::size_t i) {
    std::uint16_t word;
    std::memcpy(&word, bytes + i, 2);
    return kMachine.pair[word];
  };
  unsigned row = Joined(kU0, kE0, kS0) * kPairs;
  std::size_t i = first_eight_bit;
  for (; i + 4 <= text.size(); i += 4) {
    row = kMachine.next[row + pair(i)];
    row = kMachine.next[row + pair(i + 2)];
  }
  if (i + 2 <= text.size()) {
    row = kMachine.next[row + pair(i)];
    i += 2;
  }
  if (i < text.size()) row = kMachine.next[row + kMachine.single[bytes[i]]];
  return kMachine.valid[row / kPairs];
}

}  // namespace validity

// What a scan has found, as bits: the codes the text is valid in (from
// the machines above), then these.
enum : unsigned { kEscapeMark = 8, kReferenceMark = 16, kEightBitMark = 32, kMarks = 64 };

// The ValueBytes of each set of marks, so that a scan ends in one load
// rather than in a field by field assembly.
constexpr std::array<ValueBytes, kMarks> MakeValueBytes() {
  std::array<ValueBytes, kMarks> all{};
  for (unsigned marks = 0; marks < kMarks; ++marks) {
    all[marks].eight_bit = (marks & kEightBitMark) != 0;
    all[marks].escape = (marks & kEscapeMark) != 0;
    all[marks].reference = (marks & kReferenceMark) != 0;
    all[marks].utf8 = (marks & validity::kValidUtf8) != 0;
    all[marks].euc = (marks & validity::kValidEuc) != 0;
    all[marks].sjis = (marks & validity::kValidShiftJis) != 0;
  }
  return all;
}

constexpr std::array<ValueBytes, kMarks> kValueBytes = MakeValueBytes();

// What a value's 7-bit reading needs: where its first 8-bit byte is (its
// size if none), and the marks of an ESC and of "&#".
struct Survey {
  std::size_t first_eight_bit;
  unsigned marks = 0;
};

constexpr unsigned Marks(bool escape, bool reference) {
  return (escape ? unsigned{kEscapeMark} : 0u) | (reference ? unsigned{kReferenceMark} : 0u);
}

#if defined(__SSE2__)
// The lanes of 16 bytes that are 8-bit, ESC, and "&" followed by "#" (bit i
// for the pair at lanes i - 1, i; broken, where its lanes are not
// neighbours in the text, by clearing bit `seam`).
struct Lanes {
  unsigned eight_bit, escape, reference;
};

inline Lanes LanesOf(__m128i bytes, unsigned seam) {
  const auto equal = [bytes](char c) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
  };
  return {static_cast<unsigned>(_mm_movemask_epi8(bytes)), equal('\x1b'),
          (equal('&') << 1) & equal('#') & ~seam};
}

// The first 8-bit byte's place, from lanes whose low `low` lanes are the
// text's first bytes and whose others are its bytes from `high_at` on.
inline std::size_t FirstEightBit(unsigned lanes, unsigned low, std::size_t high_at, std::size_t none) {
  if (lanes == 0) return none;
  const unsigned first = static_cast<unsigned>(std::countr_zero(lanes));
  return first < low ? first : high_at + (first - low);
}

// 16 bytes a step; a text of fewer than 16 bytes, whose bytes may not be
// read past its end, is put in one register from two overlapping loads
// (its first and last eight, or four), or byte by byte under four.
Survey SurveyOf(std::string_view text) {
  const char* const p = text.data();
  const std::size_t n = text.size();
  Survey survey{n};
  if (n < 16) {
    __m128i bytes;
    unsigned low = 16, seam = 0;
    std::size_t high_at = 0;
    if (n >= 8) {
      bytes = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                                 _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + n - 8)));
      low = 8;
      high_at = n - 8;
      seam = 1u << 8;
    } else if (n >= 4) {
      bytes = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(Word4At(text, 0))),
                                 _mm_cvtsi32_si128(static_cast<int>(Word4At(text, n - 4))));
      low = 4;
      high_at = n - 4;
      seam = 1u << 4;
    } else {
      std::uint32_t word = 0;
      for (std::size_t i = 0; i < n; ++i) word |= static_cast<std::uint32_t>(Byte(text, i)) << (8 * i);
      bytes = _mm_cvtsi32_si128(static_cast<int>(word));
    }
    const Lanes lanes = LanesOf(bytes, seam);
    survey.first_eight_bit = FirstEightBit(lanes.eight_bit, low, high_at, n);
    survey.marks = Marks(lanes.escape != 0, lanes.reference != 0);
    return survey;
  }
  unsigned escape = 0, reference = 0, ampersand_before = 0;
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const Lanes lanes = LanesOf(bytes, 0);
    escape |= lanes.escape;
    // A pair across two steps: the last byte "&", the next one's first "#".
    reference |= lanes.reference | (ampersand_before & static_cast<unsigned>(p[i] == '#'));
    ampersand_before = p[i + 15] == '&';
    if (lanes.eight_bit != 0 && survey.first_eight_bit == n) {
      survey.first_eight_bit = i + static_cast<std::size_t>(std::countr_zero(lanes.eight_bit));
    }
  }
  if (i < n) {
    // The last 16 bytes, overlapping what was tested: every pair of
    // neighbours not yet tested lies within them.
    const Lanes lanes = LanesOf(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 16)), 0);
    escape |= lanes.escape;
    reference |= lanes.reference;
    if (lanes.eight_bit != 0 && survey.first_eight_bit == n) {
      survey.first_eight_bit = n - 16 + static_cast<std::size_t>(std::countr_zero(lanes.eight_bit));
    }
  }
  survey.marks = Marks(escape != 0, reference != 0);
  return survey;
}
#else
Survey SurveyOf(std::string_view text) {
  Survey survey{text.size()};
  bool escape = false, reference = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (Byte(text, i) >= 0x80 && survey.first_eight_bit == text.size()) survey.first_eight_bit = i;
    escape = escape || text[i] == '\x1b';
    reference = reference || (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '#');
  }
  survey.marks = Marks(escape, reference);
  return survey;
}
#endif

}  // namespace

std::size_t AsciiPrefix(std::string_view text) {
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    if (Word8At(text, i) & 0x8080808080808080u) break;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  return i;
}

bool HasEightBit(std::string_view text) { return AsciiPrefix(text) < text.size(); }

std::size_t Utf8Length(std::string_view text, std::size_t i) { return SequenceLength(text, i); }

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = AsciiPrefix(text); i < text.size();) {
    const std::size_t length = SequenceLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

bool IsValidEucJp(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const unsigned lead = Byte(text, i);
    std::size_t length = 1;
    if (lead == 0x8E) {  // half-width katakana
      length = 2;
      if (i + 1 >= text.size() || !InRange(Byte(text, i + 1), 0xA1, 0xDF)) return false;
    } else if (lead == 0x8F) {  // JIS X 0212
      length = 3;
      if (i + 2 >= text.size() || !InRange(Byte(text, i + 1), 0xA1, 0xFE) || !InRange(Byte(text, i + 2), 0xA1, 0xFE)) {
        return false;
      }
    } else if (InRange(lead, 0xA1, 0xFE)) {
      length = 2;
      if (i + 1 >= text.size() || !InRange(Byte(text, i + 1), 0xA1, 0xFE)) return false;
    } else if (lead >= 0x80) {
      return false;
    }
    i += length;
  }
  return true;
}

bool IsValidShiftJis(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const unsigned lead = Byte(text, i);
    if (lead < 0x80 || InRange(lead, 0xA1, 0xDF)) {
      ++i;
    } else if (InRange(lead, 0x81, 0x9F) || InRange(lead, 0xE0, 0xFC)) {
      if (i + 1 >= text.size()) return false;
      const unsigned trail = Byte(text, i + 1);
      if (!InRange(trail, 0x40, 0x7E) && !InRange(trail, 0x80, 0xFC)) return false;
      i += 2;
    } else {
      return false;
    }
  }
  return true;
}

// One survey of the whole value, 16 bytes a step (most names and many
// values are 7-bit: it tells all), then for an 8-bit value one walk from
// its first 8-bit byte through the three codes' machines.
ValueBytes ScanValue(std::string_view text) {
  const Survey survey = SurveyOf(text);
  constexpr unsigned kAllValid = validity::kValidUtf8 | validity::kValidEuc | validity::kValidShiftJis;
  const unsigned codes = survey.first_eight_bit == text.size()
                             ? kAllValid
                             : kEightBitMark | validity::ValidCodes(text, survey.first_eight_bit);
  return kValueBytes[survey.marks | codes];
}

}  // namespace kaimoji_cli
