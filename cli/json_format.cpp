// --format json: JSON Lines, one object per message:
//   {"file":..,"message":N,["date","from","subject",]"code":..,"fields":{NAME:VALUE or [VALUES]}}
// Strings are escaped as JSON requires ("\"", "\\", control characters).
#include <cstdio>

#include "cli/output_format.h"
#include "cli/value_bytes.h"

namespace kaimoji_cli {
namespace {

// JSON text is UTF-8: a byte that starts no UTF-8 character (a file name
// or a raw header in another code) is written as U+FFFD, as the
// conversions write a byte that is no character.
void AppendUtf8(std::string& out, std::string_view text, std::size_t& i) {
  const std::size_t length = Utf8Length(text, i);
  if (length == 0) {
    out += "\xEF\xBF\xBD";
    i += 1;
    return;
  }
  out.append(text, i, length);
  i += length;
}

void AppendString(std::string& out, std::string_view text) {
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (static_cast<unsigned char>(c) >= 0x80) {
      AppendUtf8(out, text, i);
      continue;
    }
    ++i;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          out += escape;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendMember(std::string& out, const char* key, std::string_view value) {
  out += ",\"";
  out += key;
  out += "\":";
  AppendString(out, value);
}

void AppendFields(std::string& out, const FormRecord& record) {
  out += ",\"fields\":{";
  // Each name's values chained in order: next[i] is the next field of i's name.
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  const std::vector<std::size_t> first = record.FirstOfName();
  std::vector<std::size_t> next(record.size(), kNone), last(record.size());
  for (std::size_t i = 0; i < record.size(); ++i) {
    // With the names a, b, a, first is 0, 1, 0. At i = 2 the last field named a is 0, so next[0]
    // becomes 2, and the chain 0, 2 keeps the input order without a search for each name.
    if (first[i] != i) next[last[first[i]]] = i;
    last[first[i]] = i;
  }
  bool first_member = true;
  for (std::size_t i = 0; i < record.size(); ++i) {
    // A repeated name was written with its first field; a second member of that name would hide
    // values from many JSON parsers.
    if (first[i] != i) continue;
    if (!first_member) out += ',';
    first_member = false;
    AppendString(out, record.name(i));
    out += ':';
    // A name that occurs once gives a plain string, a repeated one an array.
    if (next[i] == kNone) {
      AppendString(out, record.value(i));
      continue;
    }
    out += '[';
    for (std::size_t k = i; k != kNone; k = next[k]) {
      if (k != i) out += ',';
      AppendString(out, record.value(k));
    }
    out += ']';
  }
  out += '}';
}

class Json : public RecordWriter {
 public:
  explicit Json(const FormatSettings& settings) : settings_(settings) {}

  void Write(const FormRecord& record) override {
    // This member has no comma before it, so it must stay first; the others bring their own.
    out_ += "{\"file\":";
    AppendString(out_, record.file);
    out_ += ",\"message\":" + std::to_string(record.message);
    if (settings_.mail_columns) {
      AppendMember(out_, "date", record.date);
      AppendMember(out_, "from", record.from);
      AppendMember(out_, "subject", record.subject);
    }
    AppendMember(out_, "code", record.code);
    AppendFields(out_, record);
    out_ += "}\n";
  }

  // Nothing reaches the sink before this call: the objects of all messages gather in out_, and the
  // prefix goes out once, ahead of them.
  void Finish(std::string_view prefix, TextSink& sink) override {
    sink.Write(prefix);
    sink.Write(out_);
  }

 private:
  FormatSettings settings_;
  std::string out_;
};

}  // namespace

std::unique_ptr<RecordWriter> JsonWriter(const FormatSettings& settings) { return std::make_unique<Json>(settings); }

}  // namespace kaimoji_cli
