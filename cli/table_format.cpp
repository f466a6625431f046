// --format csv (RFC 4180) and tsv: a header row, then one row per message,
// CR LF after each. The columns are the source, "(file)" and "(message)"
// (its number), with --mail the mail's "(date)", "(from)" and "(subject)",
// in parentheses so that no field name is taken for one, then every field name in the
// order the run first met it; a cell of a repeated name holds its values on
// separate lines (CR LF between them). A CSV cell is quoted when it holds
// ",", a quote, CR or LF; a TSV cell when it holds a tab, a quote, CR or LF,
// as spreadsheet programs read TSV. Quotes inside are doubled.
//
// The rows are written as the records come; a name first met in a later
// message adds a column at the end, and the rows before it get its empty
// cell when the table is finished.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cli/ascii_text.h"
#include "cli/output_format.h"
#include "cli/table_rows.h"

namespace kaimoji_cli {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

class Table : public RecordWriter {
 public:
  Table(OutputFormat format, const FormatSettings& settings)
      : separator_(format == OutputFormat::Tsv ? '\t' : ','),
        header_{"(file)", "(message)"},
        source_columns_(settings.mail_columns ? 5 : 2) {
    for (const char c : {separator_, '"', '\r', '\n'}) special_[static_cast<unsigned char>(c)] = true;
    if (settings.mail_columns) header_.insert(header_.end(), {"(date)", "(from)", "(subject)"});
  }

  // The row is written straight into the body, into room for it at its
  // longest: every byte a doubled quote, every cell quoted.
  void Write(const FormRecord& record) override {
    ChainColumns(record);
    char number[24];
    const std::string_view message(number, std::to_chars(number, number + sizeof number, record.message).ptr - number);
    const std::string_view source[] = {record.file, message, record.date, record.from, record.subject};
    // CR LF, the separators, each cell's quotes, the values (text() holds the
    // names too) and the CR LF between the values of a repeated name.
    std::size_t longest = 2 + 3 * header_.size() + 2 * record.text().size() + 2 * record.size();
    for (std::size_t i = 0; i < source_columns_; ++i) longest += 2 * source[i].size();
    char* const start = rows_.Room(longest);
    char* to = start;
    for (std::size_t i = 0; i < source_columns_; ++i) {
      if (i > 0) *to++ = separator_;
      to = PutCell(source[i], to);
    }
    for (std::size_t column = source_columns_; column < header_.size(); ++column) {
      *to++ = separator_;
      const std::size_t first = first_[column];
      if (first == kNone || next_[first] == kNone) {  // most names come once
        if (first != kNone) to = PutCell(record.value(first), to);
        continue;
      }
      parts_.clear();
      for (std::size_t i = first_[column]; i != kNone; i = next_[i]) {
        if (i != first_[column]) parts_.push_back("\r\n");
        parts_.push_back(record.value(i));
      }
      to = PutParts(to);
    }
    *to++ = '\r';
    *to++ = '\n';
    rows_.Add(static_cast<std::size_t>(to - start), header_.size());
  }

  // The rows that have every column go out as they are, many at once; a
  // row written before a later column came gets its empty cells before its
  // line break.
  void Finish(std::string_view prefix, TextSink& sink) override {
    row_.assign(prefix);
    for (std::size_t i = 0; i < header_.size(); ++i) {
      if (i > 0) row_ += separator_;
      OneCell(header_[i], row_);
    }
    row_ += "\r\n";
    sink.Write(row_);
    rows_.WriteTo(sink, header_.size(), separator_);
  }

 private:
  // first_[column] is the first field of that column's name, next_[i] the
  // next field of field i's name; new names become new columns.
  void ChainColumns(const FormRecord& record) {
    // The same names as the message before have the same columns and
    // chains: no name was added since.
    if (SameNamesAsBefore(record)) return;
    columns_.resize(record.size());
    for (std::size_t i = 0; i < record.size(); ++i) {
      key_.assign(record.name(i));
      const auto [it, added] = column_of_.try_emplace(key_, header_.size());
      if (added) header_.push_back(key_);
      columns_[i] = it->second;
    }
    ChainKnownColumns(record);
    // Kept for the next record only where its names lie together, so that
    // they are compared as one block.
    spans_before_.clear();
    names_before_.clear();
    if (record.NamesTogether()) {
      spans_before_ = record.name_spans();
      names_before_.assign(NamesOf(record));
    }
  }

  static std::string_view NamesOf(const FormRecord& record) {
    const std::vector<FormRecord::Span>& spans = record.name_spans();
    return record.text().substr(0, spans.empty() ? 0 : spans.back().end);
  }

  // A batch of one form's mails has the same names in the same order in
  // every message: then the columns are those of the message before. Names
  // that lie together at the same spans as the message before's are the
  // same names when those spans' bytes are. A record without fields has no
  // spans to compare: its columns (none) are chained again.
  bool SameNamesAsBefore(const FormRecord& record) const {
    const std::vector<FormRecord::Span>& spans = record.name_spans();
    // Spans are two words without padding: their bytes are the same when
    // they are.
    static_assert(sizeof(FormRecord::Span) == 2 * sizeof(std::size_t));
    return !spans.empty() && spans.size() == spans_before_.size() &&
           std::memcmp(spans.data(), spans_before_.data(), spans.size() * sizeof spans[0]) == 0 &&
           SameBytes(NamesOf(record), names_before_);
  }

  void ChainKnownColumns(const FormRecord& record) {
    first_.assign(header_.size(), kNone);
    last_.assign(header_.size(), kNone);
    next_.assign(record.size(), kNone);
    for (std::size_t i = 0; i < record.size(); ++i) {
      const std::size_t column = columns_[i];
      (first_[column] == kNone ? first_[column] : next_[last_[column]]) = i;
      last_[column] = i;
    }
  }

  // Copies the text to `to` and returns its end when no byte of it needs
  // the cell quoted, else returns nullptr (what it copied is left to be
  // written over). Each step is tested and copied at once, 16 bytes a step
  // with SSE2, else eight, the last step overlapping the one before; a
  // short text's first and last four bytes as one word.
  char* PutIfPlain(std::string_view text, char* to) const {
    const char* const p = text.data();
    const std::size_t n = text.size();
#if defined(__SSE2__)
    if (n >= 16) {
      const auto step = [&](std::size_t i) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), bytes);
        return !HasSpecial16(bytes);
      };
      for (std::size_t i = 0; i + 16 < n; i += 16) {
        if (!step(i)) return nullptr;
      }
      return step(n - 16) ? to + n : nullptr;
    }
    // Eight to 15 bytes as the two words of one vector, four to seven as one word.
    if (n >= 4) {
      const bool wide = n >= 8;
      const std::uint64_t first = wide ? Word8At(text, 0) : std::uint64_t{Word4At(text, 0)} << 32 | Word4At(text, n - 4);
      const std::uint64_t last = wide ? Word8At(text, n - 8) : first;
      if (HasSpecial16(_mm_set_epi64x(static_cast<long long>(last), static_cast<long long>(first)))) return nullptr;
      if (wide) {
        std::memcpy(to, &first, 8);
        std::memcpy(to + n - 8, &last, 8);
      } else {
        const auto head = static_cast<std::uint32_t>(first >> 32), tail = static_cast<std::uint32_t>(first);
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 4, &tail, 4);
      }
      return to + n;
    }
#endif
    if (n >= 8) {
      const auto step = [&](std::size_t i) {
        const std::uint64_t word = Word8At(text, i);
        std::memcpy(to + i, &word, 8);
        return !HasSpecial(word);
      };
      for (std::size_t i = 0; i + 8 < n; i += 8) {
        if (!step(i)) return nullptr;
      }
      return step(n - 8) ? to + n : nullptr;
    }
    if (n >= 4) {
      const std::uint32_t first = Word4At(text, 0), last = Word4At(text, n - 4);
      if (HasSpecial(std::uint64_t{first} << 32 | last)) return nullptr;
      std::memcpy(to, &first, 4);
      std::memcpy(to + n - 4, &last, 4);
      return to + n;
    }
    for (std::size_t i = 0; i < n; ++i) {
      if (special_[static_cast<unsigned char>(p[i])]) return nullptr;
      to[i] = p[i];
    }
    return to + n;
  }

#if defined(__SSE2__)
  bool HasSpecial16(__m128i bytes) const {
    const auto is = [bytes](char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); };
    const __m128i found = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, separators_), is('"')),
                                       _mm_or_si128(is('\r'), is('\n')));
    return _mm_movemask_epi8(found) != 0;
  }
#endif

  bool HasSpecial(std::uint64_t word) const {
    return (WordHasByte(word, separator_) | WordHasByte(word, '"') | WordHasByte(word, '\r') |
            WordHasByte(word, '\n')) != 0;
  }

  // Writes a cell of one text at to, quoted if one of its bytes needs it;
  // returns the end.
  char* PutCell(std::string_view text, char* to) const {
    if (char* const end = PutIfPlain(text, to)) return end;
    *to++ = '"';
    to = PutDoublingQuotes(text, to);
    *to++ = '"';
    return to;
  }

  // The same onto the end of out, which has no room to spare.
  void OneCell(std::string_view text, std::string& out) const {
    const std::size_t at = out.size();
    out.resize(at + 2 * text.size() + 2);
    out.resize(static_cast<std::size_t>(PutCell(text, out.data() + at) - out.data()));
  }

  static char* Put(std::string_view text, char* to) { return CopyBytes(text, to); }

  static char* PutDoublingQuotes(std::string_view part, char* to) {
    // A short part (the values of a repeated name, the line breaks between
    // them) is walked byte by byte rather than searched.
    if (part.size() <= 8) {
      for (const char c : part) {
        *to++ = c;
        if (c == '"') *to++ = '"';
      }
      return to;
    }
    // Up to and including each quote, then the quote once more.
    for (std::size_t quote = part.find('"'); quote != std::string_view::npos; quote = part.find('"')) {
      to = Put(part.substr(0, quote + 1), to);
      *to++ = '"';
      part.remove_prefix(quote + 1);
    }
    return Put(part, to);
  }

  // Writes the cell made of parts_, quoted if one of its bytes needs it.
  char* PutParts(char* to) const {
    char* end = to;
    for (const std::string_view part : parts_) {
      if ((end = PutIfPlain(part, end)) == nullptr) break;
    }
    if (end != nullptr) return end;
    *to++ = '"';
    for (const std::string_view part : parts_) to = PutDoublingQuotes(part, to);
    *to++ = '"';
    return to;
  }

  char separator_;
#if defined(__SSE2__)
  __m128i separators_ = _mm_set1_epi8(separator_);  // in every lane, made once: the byte is not known when compiled
#endif
  std::array<bool, 256> special_{};  // the bytes that make a cell quoted
  std::vector<std::string> header_;
  std::size_t source_columns_;
  std::unordered_map<std::string, std::size_t> column_of_;
  std::string key_;
  // The names of the message before, where they lay together: their spans
  // and bytes.
  std::vector<FormRecord::Span> spans_before_;
  std::string names_before_;
  std::vector<std::size_t> columns_, first_, last_, next_;
  std::vector<std::string_view> parts_;  // of the cell at hand
  std::string row_;                      // the header row
  TableRows rows_;
};

}  // namespace

std::unique_ptr<RecordWriter> TableWriter(OutputFormat format, const FormatSettings& settings) {
  return std::make_unique<Table>(format, settings);
}

}  // namespace kaimoji_cli
