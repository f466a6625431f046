// The header of a mail (RFC 5322): the lines up to the first empty one, a
// line that starts with a blank continuing the one before. Only what the
// form reader asks about is kept: fields by name, and the parts of a
// Content-Type.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ascii_text.h"

namespace kaimoji_cli {

struct HeaderField {
  std::string_view name;   // as written
  std::string_view value;  // after the colon, its continuation lines included
  bool folded = false;     // it has continuation lines
};

// The fields the mail reader asks about in every mail and part.
enum class Known { ContentType, TransferEncoding, Date, From, Subject };
inline constexpr std::array<std::string_view, 5> kKnownNames = {"Content-Type", "Content-Transfer-Encoding", "Date",
                                                                 "From", "Subject"};

struct MailParts {
  std::vector<HeaderField> header;
  std::string_view body;  // everything after the empty line
  // Where in header the first field of each known name is (npos: none),
  // noted as the header is split, so that asking for one walks no fields.
  std::array<std::size_t, kKnownNames.size()> known = {std::string_view::npos, std::string_view::npos,
                                                       std::string_view::npos, std::string_view::npos,
                                                       std::string_view::npos};
};

// Splits a mail. A text whose first line is no header field ("Name: value")
// has no header: all of it is the body. A leading mbox "From " line is
// skipped. A header that never ends leaves an empty body.
MailParts SplitMail(std::string_view mail);
// The same into parts, the room of its header kept from mail to mail.
void SplitMail(std::string_view mail, MailParts& parts);

// The value of the first field of that name (case-insensitive), unfolded
// (each line break before a blank removed) and trimmed, or empty.
// A value on one line is a view into the mail; a folded one is unfolded
// into storage.
std::string_view HeaderValue(const std::vector<HeaderField>& header, std::string_view name, std::string& storage);
// A folded field's value unfolded into storage and trimmed.
std::string_view UnfoldedValue(const HeaderField& field, std::string& storage);
// A field's value unfolded (each line break before a blank removed) and
// trimmed: a view into the mail, or into storage when it is folded.
inline std::string_view FieldValue(const HeaderField& field, std::string& storage) {
  return field.folded ? UnfoldedValue(field, storage) : TrimBlanks(field.value);
}
// The same as HeaderValue for a known name, by what the split noted;
// inline, as it is asked five times a mail.
inline std::string_view KnownValue(const MailParts& parts, Known name, std::string& storage) {
  const std::size_t at = parts.known[static_cast<std::size_t>(name)];
  if (at == std::string_view::npos) return {};
  return FieldValue(parts.header[at], storage);
}

inline constexpr std::string_view kDefaultContentType = "text/plain";

struct ContentType {
  std::string type = std::string(kDefaultContentType);  // lower case, "type/subtype"
  std::string charset;              // lower case; empty when absent
  std::string boundary;             // as written, quotes taken off
};

// Parses a Content-Type value; an empty one is text/plain.
ContentType ParseContentType(std::string_view value);
// The same into type, whose strings' room is kept from mail to mail.
void ParseContentTypeInto(std::string_view value, ContentType& type);

}  // namespace kaimoji_cli
