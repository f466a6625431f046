#include "cli/mail_reader.h"

#include <algorithm>
#include <span>

#include "cli/ascii_text.h"
#include "cli/encoded_words.h"
#include "cli/mail_header.h"
#include "cli/multipart.h"
#include "cli/plain_form.h"
#include "cli/quote_prefix.h"
#include "cli/transfer_decoding.h"
#include "cli/url_form.h"

namespace kaimoji_cli {
namespace {

// Nested multiparts deeper than this are left unread: no mail needs more.
constexpr int kMaxDepth = 16;

// The types a form part is told by, compared as views: their sizes first,
// then their bytes in a word or two.
constexpr std::string_view kFormType = "application/x-www-form-urlencoded";
constexpr std::string_view kPlainType = "text/plain";

// An absent encoding arrives here as an empty string and counts as no encoding.
bool IsIdentity(std::string_view encoding) {
  return encoding.empty() || EqualsIgnoringCase(encoding, "7bit") || EqualsIgnoringCase(encoding, "8bit") ||
         EqualsIgnoringCase(encoding, "binary");
}

// A part that is no multipart: its type and its body, transfer-decoded
// into decoded unless the body needed no decoding.
struct Leaf {
  ContentType type;
  std::string_view raw;
  std::string decoded;
  bool owned = false;

  // The view is made anew at each call rather than stored: moving a Leaf into the vector can move
  // the characters of decoded, and a stored view would then point at the old place.
  std::string_view body() const { return owned ? std::string_view(decoded) : raw; }
};

}  // namespace

// What a mail is read into. The first `used` leaves are this mail's; the
// others keep their room for the mails after it.
struct MailWalk {
  MailParts parts;
  std::vector<Leaf> leaves;
  std::size_t used = 0;
  std::vector<std::string> notes;
  HeaderTextRoom header_text;

  // Inline: a slot is added only while the first mails are read.
  Leaf& NextLeaf() {
    if (used == leaves.size()) [[unlikely]] AddLeafSlot();
    return leaves[used++];
  }
  [[gnu::noinline]] void AddLeafSlot() { leaves.emplace_back(); }
};

namespace {

// The leaf of the walk's slot `leaf`, its type already read into it.
void AddLeaf(Leaf& leaf, std::string_view body, std::string_view encoding, bool has_header, MailWalk& walk) {
  leaf.raw = body;
  leaf.owned = false;
  if (!IsIdentity(encoding) || (!has_header && LooksQuotedPrintable(body))) {
    const bool well_formed = has_header ? DecodeTransferInto(encoding, body, leaf.decoded)
                                        : DecodeQuotedPrintableInto(body, leaf.decoded);
    if (!well_formed) {
      walk.notes.push_back("malformed " + (encoding.empty() ? std::string("body") : LowerCopy(encoding)) +
                           "; decoded as far as it goes");
    }
    leaf.owned = true;
  }
  if (leaf.body().find('\0') != std::string_view::npos) {
    if (!leaf.owned) leaf.decoded.assign(body);
    leaf.owned = true;
    std::replace(leaf.decoded.begin(), leaf.decoded.end(), '\0', ' ');
    walk.notes.push_back("zero bytes in the body became spaces");
  }
}

void Collect(const MailParts& parts, bool has_header, int depth, MailWalk& walk) {
  std::string storage;
  // Read into the next leaf's type, whose room stays from mail to mail; a
  // multipart takes it out and gives the slot back to its parts.
  Leaf& leaf = walk.NextLeaf();
  ParseContentTypeInto(has_header ? KnownValue(parts, Known::ContentType, storage) : "", leaf.type);
  if (!leaf.type.type.starts_with("multipart/")) {
    const std::string_view encoding =
        has_header ? KnownValue(parts, Known::TransferEncoding, storage) : std::string_view();
    AddLeaf(leaf, parts.body, encoding, has_header, walk);
    return;
  }
  const ContentType type = std::move(leaf.type);
  --walk.used;
  if (depth >= kMaxDepth) {
    walk.notes.push_back("multipart nested too deep; its inner parts were left out");
    return;
  }
  const Multipart multipart = SplitMultipart(parts.body, type.boundary);
  if (multipart.unterminated) walk.notes.push_back("a multipart boundary never came; read up to the end");
  for (const std::string_view part : multipart.parts) {
    MailParts inner = SplitMail(part);
    const bool inner_header = !inner.header.empty();
    if (!inner_header) inner.body = part;
    Collect(inner, inner_header, depth + 1, walk);
  }
}

// The form data of a decoded body text.
void ReadFormBody(std::string_view body, std::string_view content_type, MailForm& form) {
  form.Clear();
  std::string storage;
  const std::string_view unquoted = Unquoted(body, storage);
  const bool url_part = SameBytes(content_type, kFormType);
  // One walk tells where the form ends, its kind and where the fields' "&"s are.
  SurveyedUrlForm found;
  FindSurveyedUrlForm(unquoted, found);
  const UrlFormText& url = found.url;
  form.found = !url.data.empty();
  if (!form.found) return;
  const std::string_view data = WithoutTrailingLineBreaks(url.data);
  const UrlFormSurvey& survey = found.survey;
  form.kind = url_part ? FormKind::Url : KindOfSurveyedForm(url.data, survey);
  if (form.kind == FormKind::Url) {
    ReadUrlForm(data, survey, form.form);
    if (url.text_after) form.notes.push_back("text after the form data's empty line was left out");
  } else {
    ReadPlainForm(unquoted, form.form);
  }
}

void FromLeaf(const Leaf& leaf, MailForm& form) {
  ReadFormBody(leaf.body(), leaf.type.type, form);
  form.charset = leaf.type.charset;
}

bool HasFields(const MailForm& form) { return form.found && !form.form.fields.empty(); }

// The form part: an attached form, else text/plain, else another text part
// (text/plain first: an HTML part has "=" in every tag).
void FormOf(const MailWalk& walk, MailForm& form) {
  const auto leaves = std::span(walk.leaves).first(walk.used);
  for (const Leaf& leaf : leaves) {
    if (SameBytes(leaf.type.type, kFormType)) return FromLeaf(leaf, form);
  }
  form.Clear();
  for (const bool plain : {true, false}) {
    for (const Leaf& leaf : leaves) {
      if (!leaf.type.type.starts_with("text/") || SameBytes(leaf.type.type, kPlainType) != plain) continue;
      FromLeaf(leaf, form);
      if (HasFields(form)) return;
    }
  }
}

}  // namespace

void MailForm::Clear() {
  form.Clear();
  kind = FormKind::Url;
  found = false;
  charset.clear();
  date.clear();
  from.clear();
  subject.clear();
  notes.clear();
}

MailReader::MailReader() = default;

MailReader::~MailReader() = default;

MailForm ReadMail(std::string_view mail) {
  MailForm form;
  MailReader().Read(mail, form);
  return form;
}

void MailReader::Read(std::string_view mail, MailForm& form) { Read(std::span(&mail, 1), std::span(&form, 1)); }

void MailReader::Read(std::span<const std::string_view> mails, std::span<MailForm> forms) {
  if (walks_.size() < mails.size()) walks_.resize(mails.size());
  for (std::size_t i = 0; i < mails.size(); ++i) {
    MailWalk& walk = walks_[i];
    walk.used = 0;
    walk.notes.clear();
    SplitMail(mails[i], walk.parts);
    Collect(walk.parts, !walk.parts.header.empty(), 0, walk);
  }
  std::string storage;
  for (std::size_t i = 0; i < mails.size(); ++i) {
    MailWalk& walk = walks_[i];
    MailForm& form = forms[i];
    FormOf(walk, form);
    form.notes.insert(form.notes.begin(), walk.notes.begin(), walk.notes.end());
    const MailParts& parts = walk.parts;
    DecodeHeaderText(KnownValue(parts, Known::Date, storage), form.date, walk.header_text);
    DecodeHeaderText(KnownValue(parts, Known::From, storage), form.from, walk.header_text);
    DecodeHeaderText(KnownValue(parts, Known::Subject, storage), form.subject, walk.header_text);
  }
}

}  // namespace kaimoji_cli
