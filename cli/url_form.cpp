#include "cli/url_form.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define KAIMOJI_URL_FORM_AVX2 1
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cli/ascii_text.h"
#include "engine/jconv.h"
#include "engine/processor_features.h"

namespace kaimoji_cli {
namespace {

std::string WithoutLineBreaks(std::string_view text) {
  std::string out(text.size(), '\0');
  std::size_t length = 0;
  for (const char c : text) {
    out[length] = c;
    length += c != '\r' && c != '\n';
  }
  out.resize(length);
  return out;
}

// What the walk over the fields needs to know first: how many "&" there
// are (for the room), where the first of them stand (each ends a field's
// value, in turn), and whether a line break is there to take out. One
// pass, 32 bytes a step with AVX2, 16 with SSE2, CR and LF looked for in the
// same loads; the fields past the ones noted look for their "&" again.
struct FormShape {
  static constexpr std::size_t kNoted = 64;
  std::size_t ampersands = 0;
  std::size_t ampersand_at[kNoted];
  bool line_breaks = false;

  void Note(std::size_t at) {
    if (ampersands < kNoted) ampersand_at[ampersands] = at;
    ++ampersands;
  }

  // Where the value of field `field` (from 0) ends, its start given.
  std::size_t ValueEnd(std::size_t field, std::string_view text, std::size_t start) const {
    if (field < ampersands && field < kNoted) return ampersand_at[field];
    if (field >= ampersands) return text.size();
    return std::min(text.find('&', start), text.size());
  }
};

#if defined(KAIMOJI_URL_FORM_AVX2)
// The shape's walk 32 bytes a step where the processor has AVX2: the "&"s
// noted, whether a line break is among them; returns where it stopped,
// before the last bytes (fewer than 32).
__attribute__((target("avx2"))) std::size_t ShapeBlocks(std::string_view text, FormShape& shape) {
  const __m256i ampersand = _mm256_set1_epi8('&');
  const __m256i cr = _mm256_set1_epi8('\r');
  const __m256i lf = _mm256_set1_epi8('\n');
  __m256i breaks = _mm256_setzero_si256();
  std::size_t i = 0;
  for (; i + 32 <= text.size(); i += 32) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text.data() + i));
    breaks = _mm256_or_si256(breaks, _mm256_or_si256(_mm256_cmpeq_epi8(bytes, cr), _mm256_cmpeq_epi8(bytes, lf)));
    for (unsigned found = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, ampersand)));
         found != 0; found &= found - 1) {
      shape.Note(i + static_cast<std::size_t>(std::countr_zero(found)));
    }
  }
  shape.line_breaks = _mm256_testz_si256(breaks, breaks) == 0;
  return i;
}
#endif

FormShape ShapeOf(std::string_view text) {
  FormShape shape;
  std::size_t i = 0;
#if defined(KAIMOJI_URL_FORM_AVX2)
  if (text.size() >= 32 && jconv::ProcessorHasAvx2()) i = ShapeBlocks(text, shape);
#endif
#if defined(__SSE2__)
  const __m128i ampersand = _mm_set1_epi8('&');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  __m128i breaks = _mm_setzero_si128();
  for (; i + 16 <= text.size(); i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    breaks = _mm_or_si128(breaks, _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
    for (unsigned found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, ampersand))); found != 0;
         found &= found - 1) {
      shape.Note(i + static_cast<std::size_t>(std::countr_zero(found)));
    }
  }
  if (i < text.size() && text.size() >= 16) {
    // The last bytes as the last 16, the lanes already looked at left out.
    const std::size_t from = text.size() - 16;
    const unsigned fresh = 0xFFFFu << (i - from);
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
    breaks = _mm_or_si128(breaks, _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
    for (unsigned found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, ampersand))) & fresh;
         found != 0; found &= found - 1) {
      shape.Note(from + static_cast<std::size_t>(std::countr_zero(found)));
    }
    i = text.size();
  }
  shape.line_breaks = shape.line_breaks || _mm_movemask_epi8(breaks) != 0;
#endif
  for (; i < text.size(); ++i) {
    if (text[i] == '&') shape.Note(i);
    shape.line_breaks = shape.line_breaks || text[i] == '\r' || text[i] == '\n';
  }
  return shape;
}

// Whether the part holds "%" or "+", the only bytes URL decoding changes;
// most names hold neither and are copied without a call to the decoder.
bool NeedsUrlDecoding(std::string_view part) {
  for (const char c : part) {
    if (c == '%' || c == '+') return true;
  }
  return false;
}

// Copies a part that needs no decoding; one of fewer than eight bytes, with
// eight readable from its start, as one word (the room holds 32 bytes past
// the last part, and what lies past the part is overwritten after): most
// names are short, and a memcpy call costs more.
void CopyPart(std::string_view part, const char* readable_end, char* to) {
  if (part.size() < 8 && readable_end - part.data() >= 8) {
    std::memcpy(to, part.data(), 8);
  } else if (!part.empty()) {
    std::memcpy(to, part.data(), part.size());
  }
}

// Where a field's name ends: at the first "=" or "&" from its start (an
// "&" first, or none, leaves the field without "="), whether a "%" or "+"
// stands before it, and whether the name is then plain (7-bit, no ESC, no
// "%" or "+"). Names are short: one look at 16 bytes finds it where they
// can be read and it lies among them, else the byte searches (which leave
// plain false).
struct NameEnd {
  std::size_t at;
  bool coded;
  bool plain = false;
};

NameEnd NameEndOf(std::string_view text, std::size_t start) {
#if defined(__SSE2__)
  if (text.size() - start >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + start));
    const auto mask = [bytes](char c) {
      return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
    };
    const unsigned separators = mask('=') | mask('&');
    if (separators != 0) {
      const unsigned length = static_cast<unsigned>(std::countr_zero(separators));
      const unsigned before = (1u << length) - 1;
      const bool coded = ((mask('%') | mask('+')) & before) != 0;
      const unsigned eight_bit = static_cast<unsigned>(_mm_movemask_epi8(bytes));
      return {start + length, coded, !coded && ((eight_bit | mask('\x1b')) & before) == 0};
    }
  }
#endif
  const std::size_t amp = std::min(text.find('&', start), text.size());
  const std::size_t eq = std::min(text.substr(start, amp - start).find('='), amp - start);
  return {start + eq, NeedsUrlDecoding(text.substr(start, eq))};
}

}  // namespace

UrlFormText FindUrlForm(std::string_view text, bool ends_at_empty_line) {
  UrlFormText form;
  const std::size_t eq = text.find('=');
  if (eq == std::string_view::npos) return form;
  const std::size_t newline = text.rfind('\n', eq);
  const std::size_t start = newline == std::string_view::npos ? 0 : newline + 1;
  form.data = text.substr(start);
  if (!ends_at_empty_line) return form;
  for (std::size_t at = start; at < text.size();) {
    const Line line = LineAt(text, at);
    if (TrimBlanks(line.text).empty()) {
      form.data = text.substr(start, at - start);
      form.text_after = !TrimBlanks(text.substr(line.next)).empty();
      return form;
    }
    at = line.next;
  }
  return form;
}

FormFields ReadUrlForm(std::string_view data) {
  FormFields form;
  ReadUrlForm(data, form);
  return form;
}

void ReadUrlForm(std::string_view data, FormFields& form) {
  form.Clear();
  while (!data.empty() && (data.back() == '\n' || data.back() == '\r')) data.remove_suffix(1);
  FormShape shape = ShapeOf(data);
  std::string joined;
  if (shape.line_breaks) {
    joined = WithoutLineBreaks(data);
    data = joined;
    shape = ShapeOf(data);
  }
  const std::string_view text = data;
  // Each name and value decodes to at most its own length, plus its zero
  // byte; DecodeURL takes 32 bytes of room behind the last, and a word
  // copied there 8.
  const std::size_t fields = 1 + shape.ampersands;
  char* const block = form.Block(text.size() + 2 * fields + 32);
  form.fields.reserve(fields);
  std::size_t used = 0;
  const auto decoded = [&](std::string_view part, bool coded) {
    std::size_t length = part.size();
    if (coded) {
      length = jconv::DecodeURL(part.data(), part.size(), block + used);
    } else {
      CopyPart(part, text.data() + text.size(), block + used);
    }
    block[used + length] = '\0';
    const std::string_view result(block + used, length);
    used += length + 1;
    return result;
  };
  for (std::size_t at = 0;;) {
    const NameEnd name_end = NameEndOf(text, at);
    if (name_end.at == text.size() || text[name_end.at] == '&') {
      form.bad_field = form.fields.size() + 1;
      return;
    }
    // Each field before takes one "&" (its name ends before any), so this
    // value ends at the next noted one.
    // Both parts lie within the text: no bounds check.
    const std::string_view name = decoded(std::string_view(text.data() + at, name_end.at - at), name_end.coded);
    const std::size_t value_start = name_end.at + 1;
    const std::size_t value_end = shape.ValueEnd(form.fields.size(), text, value_start);
    const std::string_view value(text.data() + value_start, value_end - value_start);
    form.fields.push_back({name, decoded(value, NeedsUrlDecoding(value)), name_end.plain});
    if (value_end == text.size()) return;
    at = value_end + 1;
  }
}

}  // namespace kaimoji_cli
