#include "cli/url_form.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "cli/ascii_text.h"
#include "cli/form_kind.h"
#include "cli/url_safe_bytes.h"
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

#if defined(KAIMOJI_URL_SAFE_AVX2)
// Asked once, not at every mail.
const bool kAvx2 = jconv::ProcessorHasAvx2();

struct SurveyLanes32 {
  __m256i unsafe, breaks;
};

// One step of 32 bytes at `from`, the "&"s of the lanes outside `fresh`
// already noted (a lane seen twice is as safe, or as much a break, as
// before).
__attribute__((target("avx2"))) inline void Survey32(std::string_view text, std::size_t from, unsigned fresh,
                                                     const UrlSafeTables32& tables, SurveyLanes32& lanes,
                                                     UrlFormSurvey& survey) {
  const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text.data() + from));
  lanes.unsafe = _mm256_or_si256(lanes.unsafe, UrlUnsafeLanes32(bytes, tables));
  lanes.breaks = _mm256_or_si256(lanes.breaks, _mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\r')),
                                                               _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\n'))));
  for (unsigned found = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('&')))) &
                        fresh;
       found != 0; found &= found - 1) {
    survey.Note(from + static_cast<std::size_t>(std::countr_zero(found)));
  }
}

// The survey's walk 32 bytes a step where the processor has AVX2, of a
// text of 32 bytes or more: the "&"s noted, whether a line break or a byte
// that is not URL-safe is there; returns the text's size.
__attribute__((target("avx2"))) std::size_t SurveyBlocks(std::string_view text, UrlFormSurvey& survey) {
  const UrlSafeTables32 tables = LoadUrlSafeTables32();
  SurveyLanes32 lanes{_mm256_setzero_si256(), _mm256_setzero_si256()};
  std::size_t i = 0;
  for (; i + 32 <= text.size(); i += 32) Survey32(text, i, ~0u, tables, lanes, survey);
  // The last bytes as the last 32.
  if (i < text.size()) Survey32(text, text.size() - 32, ~0u << (i - (text.size() - 32)), tables, lanes, survey);
  survey.url_safe = _mm256_testz_si256(lanes.unsafe, lanes.unsafe) != 0;
  survey.line_breaks = _mm256_testz_si256(lanes.breaks, lanes.breaks) == 0;
  return text.size();
}
#endif

#if defined(__SSE2__)
// One step of 16 bytes at `from`, its lanes outside `fresh` already seen
// (whether they were safe or a break tells the same again).
void Survey16(std::string_view text, std::size_t from, unsigned fresh, UrlFormSurvey& survey) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
  survey.url_safe = survey.url_safe && UrlSafeLanes16(bytes) == 0xFFFF;
  const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                      _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
  survey.line_breaks = survey.line_breaks || _mm_movemask_epi8(breaks) != 0;
  for (unsigned found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('&')))) & fresh;
       found != 0; found &= found - 1) {
    survey.Note(from + static_cast<std::size_t>(std::countr_zero(found)));
  }
}
#endif

// Where the value of field `field` (from 0) ends, its start given.
std::size_t ValueEnd(const UrlFormSurvey& survey, std::size_t field, std::string_view text, std::size_t start) {
  if (field < survey.ampersands && field < UrlFormSurvey::kNoted) return survey.ampersand_at[field];
  if (field >= survey.ampersands) return text.size();
  return std::min(text.find('&', start), text.size());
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
// can be read and it lies among them (near the text's end, its last 16),
// else the byte searches (which leave plain false).
struct NameEnd {
  std::size_t at;
  bool coded;
  bool plain = false;
};

#if defined(__SSE2__)
// The look at 16 bytes: the name from lane `skip` on (the lanes before it
// are the field before's); false where no "=" or "&" is among them.
inline bool NameEndInLanes(__m128i bytes, unsigned skip, std::size_t start, NameEnd& end) {
  const auto mask = [bytes](char c) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
  };
  const unsigned separators = (mask('=') | mask('&')) >> skip;
  if (separators == 0) return false;
  const unsigned length = static_cast<unsigned>(std::countr_zero(separators));
  const unsigned before = ((1u << length) - 1) << skip;  // the name's lanes
  const bool coded = ((mask('%') | mask('+')) & before) != 0;
  const unsigned eight_bit = static_cast<unsigned>(_mm_movemask_epi8(bytes));
  end = {start + length, coded, !coded && ((eight_bit | mask('\x1b')) & before) == 0};
  return true;
}
#endif

NameEnd NameEndOf(std::string_view text, std::size_t start) {
#if defined(__SSE2__)
  NameEnd end;
  if (text.size() - start >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + start));
    if (NameEndInLanes(bytes, 0, start, end)) return end;
  } else if (text.size() >= 16) {
    // The last field's name: the text's last 16 bytes, those before it left out.
    const std::size_t from = text.size() - 16;
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
    if (NameEndInLanes(bytes, static_cast<unsigned>(start - from), start, end)) return end;
  }
#endif
  const std::size_t amp = std::min(text.find('&', start), text.size());
  const std::size_t eq = std::min(text.substr(start, amp - start).find('='), amp - start);
  return {start + eq, NeedsUrlDecoding(text.substr(start, eq))};
}

}  // namespace

std::string_view WithoutTrailingLineBreaks(std::string_view data) {
  while (!data.empty() && (data.back() == '\n' || data.back() == '\r')) data.remove_suffix(1);
  return data;
}

UrlFormSurvey SurveyUrlForm(std::string_view text) {
  UrlFormSurvey survey;
  SurveyUrlFormInto(text, survey);
  return survey;
}

void SurveyUrlFormInto(std::string_view text, UrlFormSurvey& survey) {
  survey.ampersands = 0;
  survey.line_breaks = false;
  survey.url_safe = true;
  std::size_t i = 0;
#if defined(KAIMOJI_URL_SAFE_AVX2)
  if (text.size() >= 32 && kAvx2) i = SurveyBlocks(text, survey);
#endif
#if defined(__SSE2__)
  for (; i + 16 <= text.size(); i += 16) Survey16(text, i, 0xFFFFu, survey);
  if (i < text.size() && text.size() >= 16) {
    // The last bytes as the last 16, the lanes already looked at left out.
    const std::size_t from = text.size() - 16;
    Survey16(text, from, 0xFFFFu << (i - from), survey);
    i = text.size();
  }
#endif
  for (; i < text.size(); ++i) {
    if (text[i] == '&') survey.Note(i);
    survey.line_breaks = survey.line_breaks || text[i] == '\r' || text[i] == '\n';
    survey.url_safe = survey.url_safe && kUrlSafe[static_cast<unsigned char>(text[i])];
  }
}

FormKind KindOfSurveyedForm(std::string_view data, const UrlFormSurvey& survey) {
  return KindOfFormData(data, survey.url_safe, survey.ampersands != 0);
}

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

void FindSurveyedUrlForm(std::string_view text, SurveyedUrlForm& found) {
  found.url = {};
  const std::size_t eq = text.find('=');
  if (eq == std::string_view::npos) return;
  const std::size_t newline = text.rfind('\n', eq);
  const std::string_view from_line = text.substr(newline == std::string_view::npos ? 0 : newline + 1);
  const std::string_view one_line = WithoutTrailingLineBreaks(from_line);
  SurveyUrlFormInto(one_line, found.survey);
  if (found.survey.line_breaks) {
    found.url = FindUrlForm(text, true);
    SurveyUrlFormInto(WithoutTrailingLineBreaks(found.url.data), found.survey);
    return;
  }
  // The line holds the "="; after it come only CRs and LFs, whose second
  // line, if there is one, is empty: the form ends with the first LF.
  const std::size_t lf = from_line.find('\n', one_line.size());
  found.url.data = lf != std::string_view::npos && lf + 1 < from_line.size() ? from_line.substr(0, lf + 1) : from_line;
}

FormFields ReadUrlForm(std::string_view data) {
  FormFields form;
  ReadUrlForm(data, form);
  return form;
}

void ReadUrlForm(std::string_view data, FormFields& form) {
  data = WithoutTrailingLineBreaks(data);
  ReadUrlForm(data, SurveyUrlForm(data), form);
}

void ReadUrlForm(std::string_view data, const UrlFormSurvey& surveyed, FormFields& form) {
  form.Clear();
  const UrlFormSurvey* survey = &surveyed;
  UrlFormSurvey joined_survey;
  std::string joined;
  if (surveyed.line_breaks) {
    joined = WithoutLineBreaks(data);
    data = joined;
    joined_survey = SurveyUrlForm(data);
    survey = &joined_survey;
  }
  const std::string_view text = data;
  // Each name and value decodes to at most its own length, so it goes to
  // the block at its own place in the text, its zero byte where the "=" or
  // "&" after it stands: where a part goes waits on no part before it.
  // DecodeURL takes 32 bytes of room behind the last, and a word copied
  // there 8.
  const std::size_t fields = 1 + survey->ampersands;
  char* const block = form.Block(text.size() + 1 + 32);
  form.fields.reserve(fields);
  const auto decoded = [&](std::string_view part, bool coded) {
    const std::size_t place = static_cast<std::size_t>(part.data() - text.data());
    char* const to = block + place;
    std::size_t length = part.size();
    if (coded) {
      // Every part lies within the text, which may be read before it.
      length = jconv::DecodeURL(part.data(), part.size(), place, to);
    } else {
      CopyPart(part, text.data() + text.size(), to);
      to[length] = '\0';
    }
    return std::string_view(to, length);
  };
  // The field's number counted here, not taken from the vector's size:
  // that is a division, done again for every field.
  for (std::size_t at = 0, field = 0;; ++field) {
    const NameEnd name_end = NameEndOf(text, at);
    if (name_end.at == text.size() || text[name_end.at] == '&') {
      form.bad_field = field + 1;
      return;
    }
    // Each field before takes one "&" (its name ends before any), so this
    // value ends at the next noted one.
    // Both parts lie within the text: no bounds check.
    const std::string_view name = decoded(std::string_view(text.data() + at, name_end.at - at), name_end.coded);
    const std::size_t value_start = name_end.at + 1;
    const std::size_t value_end = ValueEnd(*survey, field, text, value_start);
    const std::string_view value(text.data() + value_start, value_end - value_start);
    form.fields.push_back({name, decoded(value, NeedsUrlDecoding(value)), name_end.plain});
    if (value_end == text.size()) return;
    at = value_end + 1;
  }
}

}  // namespace kaimoji_cli
