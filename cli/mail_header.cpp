#include "cli/mail_header.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cli/ascii_text.h"

namespace kaimoji_cli {
namespace {

// A header line from start: where its name ends at a colon (npos when the
// line is no field: a byte that neither a name ("!" to "~") nor the colon
// is comes first, the LF and the CR among them, or the name is empty), and
// where its LF is (the mail's size when none). One walk, 16 bytes a step
// with SSE2 while as many are left: the windows that hold the name are
// looked at for its end and for the LF together.
struct HeaderLine {
  std::size_t colon, lf;
};

[[gnu::always_inline]] inline HeaderLine ScanHeaderLine(std::string_view mail, std::size_t start) {
  std::size_t colon = std::string_view::npos;
  bool named = false;  // the name's end is behind
  const auto end_name_at = [&](std::size_t at) {
    named = true;
    if (mail[at] == ':' && at > start) colon = at;
  };
  std::size_t i = start;
#if defined(__SSE2__)
  for (; i + 16 <= mail.size(); i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mail.data() + i));
    if (!named) {
      // Signed, the 8-bit bytes are below the space too.
      const __m128i others =
          _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8('!')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\x7f')));
      const auto ends =
          static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(others, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(':')))));
      if (ends != 0) end_name_at(i + static_cast<std::size_t>(std::countr_zero(ends)));
    }
    const auto lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
    if (lfs != 0) return {colon, i + static_cast<std::size_t>(std::countr_zero(lfs))};
  }
#endif
  for (; i < mail.size(); ++i) {
    const char c = mail[i];
    if (!named && (c == ':' || c <= ' ' || c > '~')) end_name_at(i);
    if (c == '\n') return {colon, i};
  }
  return {colon, mail.size()};
}

// Whether the text has a quote or a backslash: eight bytes tested a step
// (four and four in a short text), the last step overlapping the one
// before, where find_first_of would search its set of two once per byte.
[[gnu::always_inline]] inline bool HasQuoteOrBackslash(std::string_view text) {
  const std::size_t n = text.size();
  const auto has = [](std::uint64_t word) { return (WordHasByte(word, '"') | WordHasByte(word, '\\')) != 0; };
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8) {
      if (has(Word8At(text, i))) return true;
    }
    return has(Word8At(text, n - 8));
  }
  if (n >= 4) return has(std::uint64_t{Word4At(text, 0)} << 32 | Word4At(text, n - 4));
  return std::any_of(text.begin(), text.end(), [](char c) { return c == '"' || c == '\\'; });
}

// The parameter's value with its quotes and backslashes taken off, into
// value (its room kept), "A" to "Z" lowered where asked.
void AssignUnquoted(std::string_view raw, std::string& value, bool lower) {
  const auto assign = [&](std::string_view text) { lower ? AssignLowered(value, text) : AssignBytes(value, text); };
  raw = TrimBlanks(raw);
  // Most values are a plain word or one quoted string without a backslash.
  if (!HasQuoteOrBackslash(raw)) {
    assign(raw);
    return;
  }
  const std::string_view inside = raw.size() >= 2 ? raw.substr(1, raw.size() - 2) : std::string_view();
  if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"' && !HasQuoteOrBackslash(inside)) {
    assign(inside);
    return;
  }
  value.clear();
  bool escaped = false;
  for (const char c : raw) {
    if (!escaped && c == '\\') {
      escaped = true;
    } else if (escaped || c != '"') {
      value.push_back(c);
      escaped = false;
    }
  }
  if (lower) LowerInPlace(value);
}

// Where the first a or b at or after from is, or the text's size (also when
// from is past it). A Content-Type's parameters are mostly one charset of
// about 16 bytes: tested 16 a step with SSE2 where as many are left, and
// fewer than 16 after them as the text's last 16, the bytes before from
// left out.
[[gnu::always_inline]] inline std::size_t FindEither(std::string_view text, std::size_t from, char a, char b) {
  std::size_t i = from;
#if defined(__SSE2__)
  const auto found_at = [&](std::size_t at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    return static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(a)), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(b)))));
  };
  for (; i + 16 <= text.size(); i += 16) {
    const unsigned found = found_at(i);
    if (found != 0) return i + static_cast<std::size_t>(std::countr_zero(found));
  }
  if (i < text.size() && text.size() >= 16) {
    const std::size_t last = text.size() - 16;
    const unsigned found = found_at(last) >> (i - last);
    return found != 0 ? i + static_cast<std::size_t>(std::countr_zero(found)) : text.size();
  }
#endif
  for (; i < text.size(); ++i) {
    if (text[i] == a || text[i] == b) return i;
  }
  return text.size();
}

// Calls take(name, raw value) for each "name=value" parameter in order; a
// ";" inside quotes is part of the value. One pass for all the names asked.
template <typename Take>
void ForEachParameter(std::string_view params, Take take) {
  std::size_t at = 0;
  while (at < params.size()) {
    std::size_t end = FindEither(params, at, ';', '"');
    while (end < params.size() && params[end] == '"') {
      // A quoted string, to its closing quote; a backslash takes the byte after it.
      std::size_t close = FindEither(params, end + 1, '"', '\\');
      while (close < params.size() && params[close] == '\\') close = FindEither(params, close + 2, '"', '\\');
      end = FindEither(params, close + 1, ';', '"');
    }
    const std::string_view item = params.substr(at, std::min(end, params.size()) - at);
    const std::size_t eq = FindByte(item, '=', 0);
    if (eq != std::string_view::npos) take(TrimBlanks(item.substr(0, eq)), item.substr(eq + 1));
    at = end + 1;
  }
}

// Which known name, if any, a field's name can be is told by its length and
// its first letter, folded: a slot of a small table made from the names at
// compile time, which fails to compile if two names share a slot.
constexpr std::size_t KnownSlot(std::size_t length, char first) {
  return (length + 3 * (static_cast<unsigned char>(LowerAscii(first)) & 31u)) % 32;
}

constexpr std::array<signed char, 32> KnownBySlot() {
  std::array<signed char, 32> table{};
  for (auto& k : table) k = -1;
  for (std::size_t k = 0; k < kKnownNames.size(); ++k) {
    signed char& slot = table[KnownSlot(kKnownNames[k].size(), kKnownNames[k][0])];
    if (slot >= 0) throw "two known names share a slot";
    slot = static_cast<signed char>(k);
  }
  return table;
}

constexpr auto kKnownBySlot = KnownBySlot();

// Notes the field just added to the header when it is the first of a known
// name. A field's name is never empty.
void NoteKnown(MailParts& parts) {
  const std::string_view name = parts.header.back().name;
  const int k = kKnownBySlot[KnownSlot(name.size(), name[0])];
  if (k < 0 || parts.known[static_cast<std::size_t>(k)] != std::string_view::npos) return;
  if (EqualsIgnoringCase(name, kKnownNames[static_cast<std::size_t>(k)])) {
    parts.known[static_cast<std::size_t>(k)] = parts.header.size() - 1;
  }
}

}  // namespace

MailParts SplitMail(std::string_view mail) {
  MailParts parts;
  SplitMail(mail, parts);
  return parts;
}

void SplitMail(std::string_view mail, MailParts& parts) {
  parts.header.clear();
  parts.known.fill(std::string_view::npos);
  std::size_t at = 0;
  if (mail.starts_with("From ")) at = LineAt(mail, 0).next;
  HeaderLine line = ScanHeaderLine(mail, at);
  if (line.colon == std::string_view::npos) {
    parts.body = mail.substr(at);
    return;
  }
  while (true) {
    const std::size_t next = line.lf == mail.size() ? line.lf : line.lf + 1;
    // The line's text ends before its CR LF, LF or the mail's end.
    const std::size_t end = line.lf > at && mail[line.lf - 1] == '\r' ? line.lf - 1 : line.lf;
    if (end == at) {
      parts.body = mail.substr(next);
      return;
    }
    if (IsBlank(mail[at]) && !parts.header.empty()) {
      HeaderField& field = parts.header.back();
      field.value = std::string_view(field.value.data(), static_cast<std::size_t>(mail.data() + end - field.value.data()));
      field.folded = true;
    } else if (line.colon != std::string_view::npos) {
      // Views made from what the walk found, which lies within the mail.
      parts.header.push_back({std::string_view(mail.data() + at, line.colon - at),
                              std::string_view(mail.data() + line.colon + 1, end - line.colon - 1), false});
      NoteKnown(parts);
    } else {
      // Not a header line: the header ended without its empty line.
      parts.body = mail.substr(at);
      return;
    }
    at = next;
    if (at == mail.size()) break;
    line = ScanHeaderLine(mail, at);
  }
  parts.body = mail.substr(mail.size());
}

std::string_view HeaderValue(const std::vector<HeaderField>& header, std::string_view name, std::string& storage) {
  for (const HeaderField& field : header) {
    if (EqualsIgnoringCase(field.name, name)) return FieldValue(field, storage);
  }
  return {};
}

std::string_view UnfoldedValue(const HeaderField& field, std::string& storage) {
  storage.clear();
  for (std::size_t at = 0; at < field.value.size();) {
    const Line line = LineAt(field.value, at);
    storage += line.text;
    at = line.next;
  }
  return TrimBlanks(storage);
}

ContentType ParseContentType(std::string_view value) {
  ContentType type;
  ParseContentTypeInto(value, type);
  return type;
}

// The fields are assigned over what they held (a reader reads a type into
// the one of the mail before) and cleared only where the value has none.
void ParseContentTypeInto(std::string_view value, ContentType& type) {
  value = TrimBlanks(value);
  bool charset = false, boundary = false;  // the first of each counts
  if (value.empty()) {
    type.type.assign(kDefaultContentType);
  } else {
    const std::size_t semi = FindByte(value, ';', 0);
    AssignLowered(type.type, TrimBlanks(value.substr(0, semi)));
    if (semi != std::string_view::npos) {
      ForEachParameter(value.substr(semi + 1), [&](std::string_view name, std::string_view raw) {
        if (!charset && EqualsIgnoringCase(name, "charset")) {
          AssignUnquoted(raw, type.charset, true);
          charset = true;
        } else if (!boundary && EqualsIgnoringCase(name, "boundary")) {
          AssignUnquoted(raw, type.boundary, false);
          boundary = true;
        }
      });
    }
  }
  if (!charset) type.charset.clear();
  if (!boundary) type.boundary.clear();
}

}  // namespace kaimoji_cli
