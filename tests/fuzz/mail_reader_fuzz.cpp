// The mail reader on any bytes: as one mail and as an mbox file, then every
// message's fields decoded to UTF-8 and to Shift-JIS with the one-code rule
// and references on; the bytes as a CSV and a TSV cell. The input is a block of exactly its length, so a read
// past its end is an AddressSanitizer report; libFuzzer's timeout catches a
// hang. UTF-8 output is valid UTF-8 whatever came in, and working out every
// value's code (--codes) changes nothing of it.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ascii_text.h"
#include "cli/cp932_encoder.h"
#include "tests/fuzz/fuzz_text.h"
#include "cli/mail_header.h"
#include "cli/mail_reader.h"
#include "cli/mailbox.h"
#include "cli/message_decoding.h"
#include "cli/one_code.h"
#include "cli/output_format.h"
#include "cli/transfer_decoding.h"
#include "cli/url_form.h"
#include "engine/jconv.h"

using kaimoji_fuzz::Require;

namespace {

void DecodeBoth(const kaimoji_cli::MailForm& form) {
  static kaimoji_cli::Cp932Encoder encoder;
  kaimoji_cli::FormRecord record, with_codes;
  kaimoji_cli::MessageDecoding decoding;
  kaimoji_cli::DecodeMessage(form.form, form.charset, {true, true, true, true}, encoder, with_codes, decoding);
  kaimoji_cli::DecodeMessage(form.form, form.charset, {true, true, true, false}, encoder, record, decoding);
  Require(record.text() == with_codes.text() && record.code == with_codes.code, "--codes changes no output");
  for (std::size_t i = 0; i < record.size(); ++i) {
    Require(kaimoji_cli::IsValidUtf8(record.name(i)) && kaimoji_cli::IsValidUtf8(record.value(i)),
            "UTF-8 output is valid UTF-8");
  }
  Require(record.size() == form.form.fields.size(), "one record field per field");
  kaimoji_cli::DecodeMessage(form.form, form.charset, {true, true, false, false}, encoder, record, decoding);
  Require(record.size() == form.form.fields.size(), "the record cleared for the next message");
}

// The mails of an mbox file found line by line: a mail starts after each
// "From " line at the start or after an empty line, and the empty line
// before the next one belongs to neither; ">From " is left escaped here.
std::vector<std::string_view> MailsLineByLine(std::string_view text) {
  std::vector<std::size_t> starts, ends;
  bool after_empty = true;
  for (std::size_t at = 0; at < text.size();) {
    const kaimoji_cli::Line line = kaimoji_cli::LineAt(text, at);
    if (after_empty && line.text.starts_with("From ")) {
      if (!starts.empty()) ends.push_back(at);
      starts.push_back(line.next);
    }
    after_empty = line.text.empty();
    at = line.next;
  }
  ends.push_back(text.size());
  std::vector<std::string_view> mails;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    std::size_t end = ends[i];
    if (i + 1 < starts.size() && end > starts[i] && text[end - 1] == '\n') --end;
    if (i + 1 < starts.size() && end > starts[i] && text[end - 1] == '\r') --end;
    mails.push_back(text.substr(starts[i], end - starts[i]));
  }
  return mails;
}

// URL form data read field by field: line breaks dropped, split at "&" and
// each field's first "=", every name and value decoded by the engine alone,
// up to the first field without "="; a name the reader marks plain scans as
// 7-bit text without ESC or "&#".
void RequireFormAsTheEngineDecodesEachPart(std::string_view text) {
  const kaimoji_cli::FormFields form = kaimoji_cli::ReadUrlForm(text);
  std::string data;
  for (const char c : text) {
    if (c != '\r' && c != '\n') data += c;
  }
  const auto engine = [](std::string_view part) {
    std::string out(part.size() + 32, '\0');
    out.resize(jconv::DecodeURL(part.data(), part.size(), out.data()));
    return out;
  };
  std::size_t count = 0;
  for (std::string_view rest = data;; ++count) {
    const std::string_view field = rest.substr(0, rest.find('&'));
    const std::size_t eq = field.find('=');
    if (eq == std::string_view::npos) break;
    Require(count < form.fields.size() && form.fields[count].name == engine(field.substr(0, eq)) &&
                form.fields[count].value == engine(field.substr(eq + 1)),
            "each name and value as the engine decodes it");
    if (form.fields[count].plain_name) {
      const kaimoji_cli::ValueBytes bytes = kaimoji_cli::ScanValue(form.fields[count].name);
      Require(!bytes.eight_bit && !bytes.escape && !bytes.reference && bytes.utf8 && bytes.euc && bytes.sjis,
              "a plain name scans as 7-bit text");
    }
    if (field.size() == rest.size()) {
      ++count;
      break;
    }
    rest.remove_prefix(field.size() + 1);
  }
  Require(form.fields.size() == count, "the fields up to the first without '='");
}

// The kind told from the survey the reader makes once, and the form read
// from it, as the rules and the plain read tell them: of the text as it is
// and of the form data found in it.
void RequireKindFromTheSurvey(std::string_view text) {
  const kaimoji_cli::UrlFormText url = kaimoji_cli::FindUrlForm(text, true);
  kaimoji_cli::SurveyedUrlForm found;
  kaimoji_cli::FindSurveyedUrlForm(text, found);
  Require(found.url.data.data() == url.data.data() && found.url.data.size() == url.data.size() &&
              found.url.text_after == url.text_after,
          "the form found with its survey where it ends as found line by line");
  if (!url.data.empty()) {
    const kaimoji_cli::UrlFormSurvey survey = kaimoji_cli::SurveyUrlForm(kaimoji_cli::WithoutTrailingLineBreaks(url.data));
    bool same = found.survey.ampersands == survey.ampersands && found.survey.line_breaks == survey.line_breaks &&
                found.survey.url_safe == survey.url_safe;
    for (std::size_t i = 0; same && i < std::min(survey.ampersands, kaimoji_cli::UrlFormSurvey::kNoted); ++i) {
      same = found.survey.ampersand_at[i] == survey.ampersand_at[i];
    }
    Require(same, "the form found with its survey surveyed as when found first");
  }
  for (const std::string_view data : {text, url.data}) {
    const std::string_view trimmed = kaimoji_cli::WithoutTrailingLineBreaks(data);
    const kaimoji_cli::UrlFormSurvey survey = kaimoji_cli::SurveyUrlForm(trimmed);
    Require(kaimoji_cli::KindOfSurveyedForm(data, survey) == kaimoji_cli::KindOfFormData(data),
            "the kind from the survey as from the rules");
    kaimoji_cli::FormFields from_survey;
    kaimoji_cli::ReadUrlForm(trimmed, survey, from_survey);
    const kaimoji_cli::FormFields plain = kaimoji_cli::ReadUrlForm(data);
    Require(from_survey.bad_field == plain.bad_field && from_survey.fields.size() == plain.fields.size(),
            "the form read from the survey as without it");
    for (std::size_t i = 0; i < plain.fields.size(); ++i) {
      Require(from_survey.fields[i].name == plain.fields[i].name && from_survey.fields[i].value == plain.fields[i].value,
              "each field read from the survey as without it");
    }
  }
}

// A CSV and a TSV cell of any bytes, of one value and of a repeated name's
// two, as a byte-by-byte walk writes it: quoted when a byte needs it (the
// separator, a quote, CR, LF; the values of a repeated name go on separate
// lines), its quotes doubled.
void RequireCellsAsWrittenByteByByte(std::string_view text) {
  const std::pair<kaimoji_cli::OutputFormat, char> formats[] = {{kaimoji_cli::OutputFormat::Csv, ','},
                                                                 {kaimoji_cli::OutputFormat::Tsv, '\t'}};
  for (const auto& [format, separator_byte] : formats) {
    const char separator = separator_byte;
    const auto cell = [separator](const std::vector<std::string_view>& values) {
      std::string joined;
      for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) joined += "\r\n";
        joined += values[i];
      }
      const bool quoted = joined.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string::npos;
      std::string out = quoted ? "\"" : "";
      for (const char c : joined) {
        out += c;
        if (quoted && c == '"') out += '"';
      }
      return quoted ? out + "\"" : out;
    };
    const std::string head = std::string("(file)") + separator + "(message)" + separator + "v\r\nf" + separator + "1" +
                             separator;
    kaimoji_cli::FormRecord one;
    one.file = "f";
    one.Add("v", text);
    Require(kaimoji_cli::Output({one}, format, {}) == head + cell({text}) + "\r\n", "a cell as written byte by byte");
    const std::string_view first = text.substr(0, text.size() / 2), second = text.substr(text.size() / 2);
    kaimoji_cli::FormRecord two;
    two.file = "f";
    two.Add("v", first);
    two.Add("v", second);
    Require(kaimoji_cli::Output({two}, format, {}) == head + cell({first, second}) + "\r\n",
            "a repeated name's cell as written byte by byte");
  }
}

// Quoted-printable decoded byte by byte: "=XX" (either case) is the byte;
// "=" before blanks and a LF, a CR LF or the end goes; any other "=" stays
// and makes it malformed.
void RequireQuotedPrintableAsByteByByte(std::string_view text) {
  std::string expected;
  bool malformed = false;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != '=') {
      expected += text[i++];
      continue;
    }
    if (i + 2 < text.size() && kaimoji_cli::HexDigit(text[i + 1]) >= 0 && kaimoji_cli::HexDigit(text[i + 2]) >= 0) {
      expected += static_cast<char>(kaimoji_cli::HexDigit(text[i + 1]) * 16 + kaimoji_cli::HexDigit(text[i + 2]));
      i += 3;
      continue;
    }
    std::size_t j = i + 1;
    while (j < text.size() && kaimoji_cli::IsBlank(text[j])) ++j;
    if (j == text.size()) {
      i = j;
    } else if (text[j] == '\n') {
      i = j + 1;
    } else if (text[j] == '\r' && j + 1 < text.size() && text[j + 1] == '\n') {
      i = j + 2;
    } else {
      expected += '=';
      malformed = true;
      ++i;
    }
  }
  std::string bytes = "room of an earlier body";
  const bool well_formed = kaimoji_cli::DecodeQuotedPrintableInto(text, bytes);
  Require(bytes == expected && well_formed == !malformed, "quoted-printable as decoded byte by byte");
}

// The header split line by line: each line's name up to its colon tested
// byte by byte, a line that starts with a blank continuing the field before.
void RequireHeaderAsSplitLineByLine(std::string_view mail) {
  const auto colon_of = [](std::string_view line) {
    std::size_t at = 0;
    while (at < line.size() && line[at] > ' ' && line[at] <= '~' && line[at] != ':') ++at;
    return at > 0 && at < line.size() && line[at] == ':' ? at : std::string_view::npos;
  };
  std::vector<kaimoji_cli::HeaderField> header;
  std::size_t at = mail.starts_with("From ") ? kaimoji_cli::LineAt(mail, 0).next : 0;
  std::string_view body = mail.substr(at);
  if (colon_of(kaimoji_cli::LineAt(mail, at).text) != std::string_view::npos) {
    body = mail.substr(mail.size());
    for (; at < mail.size(); at = kaimoji_cli::LineAt(mail, at).next) {
      const kaimoji_cli::Line line = kaimoji_cli::LineAt(mail, at);
      const std::size_t colon = colon_of(line.text);
      if (line.text.empty()) {
        body = mail.substr(line.next);
        break;
      }
      if (kaimoji_cli::IsBlank(line.text[0]) && !header.empty()) {
        header.back().value = std::string_view(header.back().value.data(),
                                               line.text.data() + line.text.size() - header.back().value.data());
        header.back().folded = true;
      } else if (colon != std::string_view::npos) {
        header.push_back({line.text.substr(0, colon), line.text.substr(colon + 1), false});
      } else {
        body = mail.substr(at);
        break;
      }
    }
  }
  const kaimoji_cli::MailParts parts = kaimoji_cli::SplitMail(mail);
  Require(parts.header.size() == header.size() && parts.body.data() == body.data() && parts.body.size() == body.size(),
          "the header's fields and the body as split line by line");
  for (std::size_t i = 0; i < header.size(); ++i) {
    const kaimoji_cli::HeaderField& field = parts.header[i];
    Require(field.name.data() == header[i].name.data() && field.name.size() == header[i].name.size() &&
                field.value.data() == header[i].value.data() && field.value.size() == header[i].value.size() &&
                field.folded == header[i].folded,
            "each field as split line by line");
  }
}

// The split's notes of the known fields find what a lookup by name finds.
void RequireKnownFieldsAsLookedUpByName(std::string_view mail) {
  const kaimoji_cli::MailParts parts = kaimoji_cli::SplitMail(mail);
  for (std::size_t k = 0; k < kaimoji_cli::kKnownNames.size(); ++k) {
    std::string by_name_room, known_room;
    const std::string by_name(kaimoji_cli::HeaderValue(parts.header, kaimoji_cli::kKnownNames[k], by_name_room));
    Require(kaimoji_cli::KnownValue(parts, static_cast<kaimoji_cli::Known>(k), known_room) == by_name,
            "a known field as looked up by name");
  }
}

bool SameForm(const kaimoji_cli::MailForm& a, const kaimoji_cli::MailForm& b) {
  if (a.form.fields.size() != b.form.fields.size()) return false;
  for (std::size_t i = 0; i < a.form.fields.size(); ++i) {
    if (a.form.fields[i].name != b.form.fields[i].name || a.form.fields[i].value != b.form.fields[i].value) return false;
  }
  return a.form.bad_field == b.form.bad_field && a.kind == b.kind && a.found == b.found && a.charset == b.charset &&
         a.date == b.date && a.from == b.from && a.subject == b.subject && a.notes == b.notes;
}

// The mails read together, step by step over all of them, give the forms
// that each gives read alone; so do they again in the other order, read by
// the same reader, whose room is kept from one batch to the next.
void RequireBatchAsMailByMail(const std::vector<std::string_view>& mails) {
  kaimoji_cli::MailReader reader;
  for (const bool reversed : {false, true}) {
    std::vector<std::string_view> batch(mails);
    if (reversed) std::reverse(batch.begin(), batch.end());
    std::vector<kaimoji_cli::MailForm> forms(batch.size());
    reader.Read(batch, forms);
    for (std::size_t i = 0; i < batch.size(); ++i) {
      Require(SameForm(forms[i], kaimoji_cli::ReadMail(batch[i])), "a batch's form as the mail's alone");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kaimoji_fuzz::ExactText input(data, size);
  const std::string_view text(input.text(), input.length());
  DecodeBoth(kaimoji_cli::ReadMail(text));
  RequireKnownFieldsAsLookedUpByName(text);
  RequireQuotedPrintableAsByteByByte(text);
  RequireHeaderAsSplitLineByLine(text);
  RequireCellsAsWrittenByteByByte(text);
  RequireFormAsTheEngineDecodesEachPart(text);
  RequireKindFromTheSurvey(text);
  // The mbox split takes all the bytes and ends the text at its first NUL itself.
  const std::vector<std::string_view> expected = MailsLineByLine(text.substr(0, text.find('\0')));
  kaimoji_cli::MboxMails mails(text);
  std::size_t count = 0;
  std::vector<std::string> texts;
  for (kaimoji_cli::MboxMail mail, same; mails.Next(mail); ++count) {
    Require(count < expected.size(), "no more mails than line by line");
    same.Assign(expected[count]);
    Require(mail.text() == same.text(), "the mails found line by line");
    if (kaimoji_cli::IsMbox(text)) DecodeBoth(kaimoji_cli::ReadMail(mail.text()));
    texts.emplace_back(mail.text());
  }
  Require(count == expected.size(), "as many mails as line by line");
  RequireBatchAsMailByMail(std::vector<std::string_view>(texts.begin(), texts.end()));
  return 0;
}
