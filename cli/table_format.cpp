// --format csv (RFC 4180) and tsv: a header row, then one row per message,
// CR LF after each. The columns are the source (file, message number), with
// --mail the mail's date, from and subject, then every field name in the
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
#include <unordered_map>

#include "output_format.h"

namespace kaimoji_cli {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

class Table : public RecordWriter {
 public:
  Table(OutputFormat format, const FormatSettings& settings)
      : separator_(format == OutputFormat::Tsv ? '\t' : ','),
        header_{"file", "message"},
        source_columns_(settings.mail_columns ? 5 : 2) {
    for (const char c : {separator_, '"', '\r', '\n'}) special_[static_cast<unsigned char>(c)] = true;
    if (settings.mail_columns) header_.insert(header_.end(), {"date", "from", "subject"});
  }

  void Write(const FormRecord& record) override {
    ChainColumns(record);
    const std::string number = std::to_string(record.message);
    const std::string* const source[] = {&record.file, &number, &record.date, &record.from, &record.subject};
    for (std::size_t i = 0; i < source_columns_; ++i) Cell(*source[i], i);
    for (std::size_t column = source_columns_; column < header_.size(); ++column) {
      body_ += separator_;
      const std::size_t start = body_.size();
      for (std::size_t i = first_[column]; i != kNone; i = next_[i]) {
        if (i != first_[column]) body_ += "\r\n";
        body_ += record.value(i);
      }
      QuoteIfNeeded(start);
    }
    rows_.push_back({body_.size(), header_.size()});
  }

  std::string Finish() override {
    std::string out;
    out.reserve(body_.size() + rows_.size() * 4 + 256);
    for (std::size_t i = 0; i < header_.size(); ++i) {
      const std::size_t start = out.size();
      if (i > 0) out += separator_;
      out += header_[i];
      QuoteIfNeeded(out, start + (i > 0 ? 1 : 0));
    }
    out += "\r\n";
    std::size_t start = 0;
    for (const Row& row : rows_) {
      out.append(body_, start, row.end - start);
      out.append(header_.size() - row.cells, separator_);
      out += "\r\n";
      start = row.end;
    }
    return out;
  }

 private:
  struct Row {
    std::size_t end;    // in body_
    std::size_t cells;  // columns when it was written
  };

  // first_[column] is the first field of that column's name, next_[i] the
  // next field of field i's name; new names become new columns.
  void ChainColumns(const FormRecord& record) {
    columns_.resize(record.size());
    for (std::size_t i = 0; i < record.size(); ++i) {
      key_.assign(record.name(i));
      const auto [it, added] = column_of_.try_emplace(key_, header_.size());
      if (added) header_.push_back(key_);
      columns_[i] = it->second;
    }
    first_.assign(header_.size(), kNone);
    last_.assign(header_.size(), kNone);
    next_.assign(record.size(), kNone);
    for (std::size_t i = 0; i < record.size(); ++i) {
      const std::size_t column = columns_[i];
      (first_[column] == kNone ? first_[column] : next_[last_[column]]) = i;
      last_[column] = i;
    }
  }

  void Cell(const std::string& text, std::size_t column) {
    if (column > 0) body_ += separator_;
    const std::size_t start = body_.size();
    body_ += text;
    QuoteIfNeeded(start);
  }

  void QuoteIfNeeded(std::size_t start) { QuoteIfNeeded(body_, start); }

  // Quotes the cell that runs from start to the end of out, if it must be.
  void QuoteIfNeeded(std::string& out, std::size_t start) const {
    const auto special = [this](char c) { return special_[static_cast<unsigned char>(c)]; };
    if (std::none_of(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), special)) return;
    std::string quoted = "\"";
    for (std::size_t i = start; i < out.size(); ++i) {
      if (out[i] == '"') quoted += '"';
      quoted += out[i];
    }
    quoted += '"';
    out.replace(start, std::string::npos, quoted);
  }

  char separator_;
  std::array<bool, 256> special_{};  // the bytes that make a cell quoted
  std::vector<std::string> header_;
  std::size_t source_columns_;
  std::unordered_map<std::string, std::size_t> column_of_;
  std::string key_;
  std::vector<std::size_t> columns_, first_, last_, next_;
  std::string body_;
  std::vector<Row> rows_;
};

}  // namespace

std::unique_ptr<RecordWriter> TableWriter(OutputFormat format, const FormatSettings& settings) {
  return std::make_unique<Table>(format, settings);
}

}  // namespace kaimoji_cli
