#include <cstring>

#include "engine/jconv.h"
#include "engine/jis_pairs.h"
#include "engine/length_form_loop.h"
#include "engine/text_bytes.h"

namespace jconv {
namespace {

// The escape sequence rules shared by SkipESCSeq and JIS2ShiftJIS.
bool IsRemovedAfterEsc(int ch) { return ch == '$' || ch == '('; }
int KanjiModeAfterEsc(int ch) { return (ch == '$' || ch == 'K') ? 1 : 0; }

}  // namespace

void SkipESCSeq(char* at, int ch, int* mode) noexcept {
  if (IsRemovedAfterEsc(ch)) {
    // The old terminator stays in place, so the text ends in two zero bytes.
    std::memmove(at, at + 1, std::strlen(at + 1) + 1);
  }
  *mode = KanjiModeAfterEsc(ch);
}

void jis2sjis(unsigned short& first, unsigned short& second) noexcept { JisPairToShiftJis(first, second); }

// Reads the source at r and compacts what stays of it at w, so every removed
// '$' or '(' costs nothing more than the byte copies of the pass itself; the
// result equals one SkipESCSeq per ESC.
void JIS2ShiftJIS(char* source, char* destination) noexcept {
  Byte* r = Bytes(source);
  Byte* w = r;
  Byte* d = Bytes(destination);
  int mode = 0;
  auto keep = [&w](Byte c) { *w++ = c; };
  while (*r) {
    const Byte c = *r;
    if (c == ESC) {
      keep(*r++);
      const Byte ch = *r;
      if (!ch) break;
      mode = KanjiModeAfterEsc(ch);
      if (IsRemovedAfterEsc(ch)) {
        ++r;  // taken out of the source
        if (!*r) break;
      }
      keep(*r++);  // ch itself, or the byte after a removed one, unexamined
    } else if (c == CR || c == LF) {
      mode = 0;
      *d++ = c;
      keep(*r++);
    } else if (mode) {
      const Byte c2 = r[1];
      WritePair(d, c, c2);
      keep(*r++);
      if (!c2) break;
      keep(*r++);
    } else {
      *d++ = c;
      keep(*r++);
    }
  }
  *d = 0;
  // The removed bytes leave zero bytes up to the old terminator.
  if (w != r) std::memset(w, 0, static_cast<size_t>(r - w));
}

namespace {

#if defined(__SSE2__)
// In kanji mode, converts the pairs of the 16 bytes at s that come before
// the first pair starting with ESC, CR or LF; returns the number of bytes
// converted (stores 16 at d whatever it is). Kanji text is nearly all such runs.
// made_zero becomes true when a converted byte is zero.
std::size_t KanjiRun(const Byte* s, Byte* d, bool& made_zero) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  const __m128i special = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(ESC)),
                                       _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(CR)),
                                                    _mm_cmpeq_epi8(bytes, _mm_set1_epi8(LF))));
  // A pair's second byte is taken as it is, so only the first bytes count.
  const unsigned stops = static_cast<unsigned>(_mm_movemask_epi8(special)) & 0x5555u;
  const unsigned done = stops ? static_cast<unsigned>(__builtin_ctz(stops)) : 16;
  const __m128i converted = JisPairsToShiftJis(bytes);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), converted);
  const unsigned zeros = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(converted, _mm_setzero_si128())));
  if (zeros & ((1u << done) - 1)) made_zero = true;
  return done;
}

// Out of kanji mode every byte up to the next ESC is copied (a CR or LF
// turns the mode off, which it is already): the bytes of the 16 at s before
// the first ESC, within the first `limit`; stores 16 at d whatever it is.
std::size_t PlainRun(const Byte* s, Byte* d) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  const unsigned escapes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(ESC))));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), bytes);
  return static_cast<std::size_t>(__builtin_ctz(escapes | 0x10000u));
}
#else
std::size_t KanjiRun(const Byte*, Byte*, bool&) { return 0; }
std::size_t PlainRun(const Byte*, Byte*) { return 0; }
#endif

// The text form's steps on a text of known length; the source is only read.
struct JisLengthForm {
  int mode = 0;
  bool made_zero = false;

  // The destination never runs ahead of the source, so a run's store stays
  // within the first `length` bytes of the destination. Runs shorter than
  // 16 bytes take the steps: through a copy of their own they cost more.
  std::size_t Run(const Byte* at, std::size_t left, Byte* d) {
    if (left < 16) return 0;
    return mode ? KanjiRun(at, d, made_zero) : PlainRun(at, d);
  }

  std::size_t Step(const Byte* at, std::size_t left, Byte*& d) {
    const Byte c = at[0];
    if (c == ESC) {
      if (left == 1) return 1;
      const Byte ch = at[1];
      mode = KanjiModeAfterEsc(ch);
      // ch, or the byte after a removed one, is passed over unexamined.
      return IsRemovedAfterEsc(ch) ? 3 : 2;
    }
    if (c == CR || c == LF) {
      mode = 0;
      *d++ = c;
      return 1;
    }
    if (mode) {
      WritePair(d, c, left > 1 ? at[1] : 0);
      if (!d[-2] || !d[-1]) made_zero = true;
      return 2;  // a lone last byte ends the text with its pair
    }
    *d++ = c;
    return 1;
  }
};

}  // namespace

std::size_t JIS2ShiftJIS(const char* source, std::size_t length, char* destination) noexcept {
  JisLengthForm conversion;
  Byte* const end = ConvertLengthForm(Bytes(source), length, Bytes(destination), conversion);
  *end = 0;
  // Only malformed pairs make zero bytes; then the result ends at the first.
  return conversion.made_zero ? std::strlen(destination) : static_cast<std::size_t>(end - Bytes(destination));
}

}  // namespace jconv
