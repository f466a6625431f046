#include "cli/mailbox.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define KAIMOJI_MBOX_AVX2 1
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cli/ascii_text.h"
#include "cli/folder_files.h"
#include "engine/processor_features.h"

namespace kaimoji_cli {
namespace {

// Whether a line of the mail starts with ">From " (any number of ">").
bool HasEscapedFrom(std::string_view mail) {
  for (std::size_t at = mail.find(">From "); at != std::string_view::npos; at = mail.find(">From ", at + 1)) {
    // A hit may lie inside a run of ">" or in the middle of a line. Going back over the ">" shows
    // which: ">>From " is found at its second ">" and leads back to the line's start, while "a
    // >From " does not count.
    std::size_t start = at;
    while (start > 0 && mail[start - 1] == '>') --start;
    if (start == 0 || mail[start - 1] == '\n') return true;
  }
  return false;
}

void Unescape(std::string_view mail, std::string& out) {
  out.clear();
  out.reserve(mail.size());
  for (std::size_t at = 0; at < mail.size();) {
    const Line line = LineAt(mail, at);
    std::string_view whole = mail.substr(at, line.next - at);
    std::size_t quotes = 0;
    while (quotes < whole.size() && whole[quotes] == '>') ++quotes;
    if (quotes > 0 && whole.substr(quotes).starts_with("From ")) whole.remove_prefix(1);
    out += whole;
    at = line.next;
  }
}

// Whether the line that ends just before at (a line's start after a LF) is
// empty: nothing or a CR between it and the LF before it.
bool AfterEmptyLine(std::string_view text, std::size_t at) {
  if (at < 2 || text[at - 2] == '\n') return true;
  return text[at - 2] == '\r' && (at == 2 || text[at - 3] == '\n');
}

// Whether a mail starts with the line after the LF at lf.
bool FromLineAfter(std::string_view text, std::size_t lf) {
  return text.substr(lf + 1).starts_with("From ") && AfterEmptyLine(text, lf + 1);
}

// The first of the LFs marked in found (bit i: the byte at from + i) that
// starts a mail's "From " line, as that line's start; npos if none.
inline std::size_t FromLineAmong(std::string_view text, std::size_t from, std::uint64_t found) {
  for (; found != 0; found &= found - 1) {
    const std::size_t candidate = from + static_cast<std::size_t>(std::countr_zero(found));
    if (FromLineAfter(text, candidate)) return candidate + 1;
  }
  return std::string_view::npos;
}

#if defined(KAIMOJI_MBOX_AVX2)
// Asked once, not at every mail.
const bool kAvx2 = jconv::ProcessorHasAvx2();

// A bit for each of the 32 bytes at p that is a LF before an "F".
__attribute__((target("avx2"))) inline std::uint64_t LfBeforeF32(const char* p) {
  const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
  const __m256i lfs = _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\n'));
  const __m256i fs = _mm256_cmpeq_epi8(next, _mm256_set1_epi8('F'));
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(lfs, fs)));
}

// NextFromLine's walk 64 bytes a step where the processor has AVX2, from
// the LF (or start) at lf while 65 bytes are left; lf is left where it
// stopped.
__attribute__((target("avx2"))) std::size_t FromLineBy64(std::string_view text, std::size_t& lf) {
  for (; lf + 65 <= text.size(); lf += 64) {
    const std::uint64_t found = LfBeforeF32(text.data() + lf) | LfBeforeF32(text.data() + lf + 32) << 32;
    if (found == 0) continue;
    if (const std::size_t line = FromLineAmong(text, lf, found); line != std::string_view::npos) return line;
  }
  return std::string_view::npos;
}
#endif

// Where the first "From " line at or after at (a line's start) starts that
// follows an empty line or the start of the text; npos if none. Only a LF
// before an "F" can start one: they are looked for 64 bytes a step with
// AVX2, 32 and 16 with SSE2, so that lines are not found one by one.
std::size_t NextFromLine(std::string_view text, std::size_t at) {
  if (at == 0 && text.starts_with("From ")) return 0;
  std::size_t lf = at == 0 ? 0 : at - 1;
#if defined(KAIMOJI_MBOX_AVX2)
  if (kAvx2) {
    if (const std::size_t line = FromLineBy64(text, lf); line != std::string_view::npos) return line;
  }
#endif
#if defined(__SSE2__)
  const auto bytes_at = [text](std::size_t i) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
  };
  // A bit for each of the 16 bytes from i that is a LF before an "F".
  const auto pairs_at = [bytes_at](std::size_t i) {
    const __m128i lfs = _mm_cmpeq_epi8(bytes_at(i), _mm_set1_epi8('\n'));
    const __m128i fs = _mm_cmpeq_epi8(bytes_at(i + 1), _mm_set1_epi8('F'));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(lfs, fs)));
  };
  const auto from_line_among = [text](std::size_t from, unsigned found) { return FromLineAmong(text, from, found); };
  for (; lf + 33 <= text.size(); lf += 32) {
    const std::size_t line = from_line_among(lf, pairs_at(lf) | pairs_at(lf + 16) << 16);
    if (line != std::string_view::npos) return line;
  }
  for (; lf + 17 <= text.size(); lf += 16) {
    const std::size_t line = from_line_among(lf, pairs_at(lf));
    if (line != std::string_view::npos) return line;
  }
#endif
  for (lf = text.find('\n', lf); lf != std::string_view::npos; lf = text.find('\n', lf + 1)) {
    if (FromLineAfter(text, lf)) return lf + 1;
  }
  return std::string_view::npos;
}

}  // namespace

bool IsMbox(std::string_view text) { return text.starts_with("From "); }

void MboxMail::Assign(std::string_view raw) {
  raw_ = raw;
  copied_ = HasEscapedFrom(raw);
  if (copied_) Unescape(raw, copy_);
}

// Every mail starts with a "From " line at the start or after an empty line;
// the empty line before the next one belongs to neither mail.
MboxMails::MboxMails(std::string_view bytes) : text_(bytes), from_line_(NextFromLineOfText(0)) {}

bool MboxMails::NoNulBefore(std::size_t limit) {
  if (limit <= checked_) return true;
  const std::size_t nul = text_.substr(0, limit).find('\0', checked_);
  if (nul != std::string_view::npos) {
    text_ = text_.substr(0, nul);
    checked_ = nul;
    return false;
  }
  checked_ = limit;
  return true;
}

// A "From " line found in the bytes counts when no NUL comes before its
// "From ": the first one of the text cut at the NUL would come no earlier.
std::size_t MboxMails::NextFromLineOfText(std::size_t at) {
  const std::size_t from = NextFromLine(text_, at);
  const std::size_t limit = from == std::string_view::npos ? text_.size() : std::min(from + 5, text_.size());
  return NoNulBefore(limit) ? from : NextFromLine(text_, at);
}

bool MboxMails::Next(MboxMail& mail) {
  if (from_line_ == std::string_view::npos) return false;
  std::size_t start = LineAt(text_, from_line_).next;
  from_line_ = NextFromLineOfText(start);
  // One search for a NUL up to the next "From " covers this one's line too:
  // the text may have ended there.
  start = std::min(start, text_.size());
  std::size_t end = text_.size();
  if (from_line_ != std::string_view::npos) {
    end = from_line_;
    if (end > start && text_[end - 1] == '\n') --end;
    if (end > start && text_[end - 1] == '\r') --end;
  }
  mail.Assign(text_.substr(start, end - start));
  return true;
}

bool IsMaildir(const std::string& path) { return IsFolder(path + "/cur") && IsFolder(path + "/new"); }

std::vector<std::string> MaildirFiles(const std::string& path) {
  std::vector<std::string> files = FilesOf(path + "/new");
  for (std::string& file : FilesOf(path + "/cur")) files.push_back(std::move(file));
  return files;
}

}  // namespace kaimoji_cli
