/*
 * Finds the form data in one mail or one decoded body. ReadMail splits the mail, Collect walks
 * nested multiparts and lets AddLeaf store each plain part decoded in a Walk, and FormOf then
 * picks the part to use. ReadFormBody turns that part's text into fields, and can also be called
 * directly. Problems met on the way do not stop the reading; they gather as notes and end up in
 * the returned MailForm. Undecoded leaves are views, so the mail's text must last for the whole
 * walk.
 */
#include "cli/mail_reader.h"

#include <algorithm>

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

struct Walk {
  std::vector<Leaf> leaves;
  std::vector<std::string> notes;
};

void AddLeaf(const ContentType& type, std::string_view body, std::string_view encoding, bool has_header, Walk& walk) {
  Leaf leaf{type, body, {}, false};
  // With a header its encoding decides. Without one there is nothing to go by but the look of the
  // body, and encoding is then empty, so DecodeTransfer is reached only with a named encoding.
  if (!IsIdentity(encoding) || (!has_header && LooksQuotedPrintable(body))) {
    Decoded decoded = has_header ? DecodeTransfer(encoding, body) : DecodeQuotedPrintable(body);
    if (decoded.malformed) {
      walk.notes.push_back("malformed " + (encoding.empty() ? std::string("body") : LowerCopy(encoding)) +
                           "; decoded as far as it goes");
    }
    leaf.decoded = std::move(decoded.bytes);
    leaf.owned = true;
  }
  if (leaf.body().find('\0') != std::string_view::npos) {
    // The raw body is a view into the mail and cannot be changed, so it is copied before the zero
    // bytes are replaced. A body that was decoded above already has its own copy.
    if (!leaf.owned) leaf.decoded.assign(body);
    leaf.owned = true;
    std::replace(leaf.decoded.begin(), leaf.decoded.end(), '\0', ' ');
    walk.notes.push_back("zero bytes in the body became spaces");
  }
  walk.leaves.push_back(std::move(leaf));
}

void Collect(const MailParts& parts, bool has_header, int depth, Walk& walk) {
  std::string storage;
  // ParseContentType returns strings of its own, so storage is free again for the encoding looked
  // up below.
  const ContentType type = ParseContentType(has_header ? HeaderValue(parts.header, "Content-Type", storage) : "");
  if (!type.type.starts_with("multipart/")) {
    const std::string_view encoding =
        has_header ? HeaderValue(parts.header, "Content-Transfer-Encoding", storage) : std::string_view();
    AddLeaf(type, parts.body, encoding, has_header, walk);
    return;
  }
  // The mail itself has depth 0, so multiparts at depths 0 to 15 are opened and one at depth 16 is
  // not. This bounds the recursion for any input.
  if (depth >= kMaxDepth) {
    walk.notes.push_back("multipart nested too deep; its inner parts were left out");
    return;
  }
  const Multipart multipart = SplitMultipart(parts.body, type.boundary);
  if (multipart.unterminated) walk.notes.push_back("a multipart boundary never came; read up to the end");
  for (const std::string_view part : multipart.parts) {
    MailParts inner = SplitMail(part);
    const bool inner_header = !inner.header.empty();
    // SplitMail skips a leading "From " line even when no header follows. Inside a multipart such
    // a line belongs to the text, so the whole part is taken back as the body.
    if (!inner_header) inner.body = part;
    Collect(inner, inner_header, depth + 1, walk);
  }
}

MailForm FromLeaf(const Leaf& leaf) {
  MailForm form = ReadFormBody(leaf.body(), leaf.type.type);
  form.charset = leaf.type.charset;
  return form;
}

bool HasFields(const MailForm& form) { return form.found && !form.form.fields.empty(); }

// The form part: an attached form, else text/plain, else another text part
// (text/plain first: an HTML part has "=" in every tag).
MailForm FormOf(const Walk& walk) {
  // The first part of this type is final, even if no fields can be read from it; text parts are
  // then not tried.
  for (const Leaf& leaf : walk.leaves) {
    if (leaf.type.type == "application/x-www-form-urlencoded") return FromLeaf(leaf);
  }
  MailForm form;
  // Two passes, text/plain first. With an HTML part ahead of a plain one, the plain part is still
  // tried first. If no part yields fields, the form of the last part tried is returned, with its
  // notes.
  for (const bool plain : {true, false}) {
    for (const Leaf& leaf : walk.leaves) {
      if (!leaf.type.type.starts_with("text/") || (leaf.type.type == "text/plain") != plain) continue;
      form = FromLeaf(leaf);
      if (HasFields(form)) return form;
    }
  }
  return form;
}

}  // namespace

MailForm ReadFormBody(std::string_view body, std::string_view content_type) {
  MailForm mail;
  std::string storage;
  const std::string_view unquoted = Unquoted(body, storage);
  const bool url_part = content_type == "application/x-www-form-urlencoded";
  const UrlFormText url = FindUrlForm(unquoted, true);
  mail.found = !url.data.empty();
  if (!mail.found) return mail;
  // A part declared as URL-encoded is read as such; for other types the data itself decides the
  // kind.
  mail.kind = url_part ? FormKind::Url : KindOfFormData(url.data);
  if (mail.kind == FormKind::Url) {
    mail.form = ReadUrlForm(url.data);
    if (url.text_after) mail.notes.push_back("text after the form data's empty line was left out");
  } else {
    // The plain reader gets the whole unquoted text, not just the stretch that FindUrlForm picked
    // out.
    mail.form = ReadPlainForm(unquoted);
  }
  return mail;
}

MailForm ReadMail(std::string_view mail) {
  const MailParts parts = SplitMail(mail);
  Walk walk;
  Collect(parts, !parts.header.empty(), 0, walk);
  MailForm form = FormOf(walk);
  // Notes of the walk go before those of the form, in the order in which the steps ran.
  form.notes.insert(form.notes.begin(), walk.notes.begin(), walk.notes.end());
  // One storage serves the three lookups, because each result is decoded into form before the next
  // lookup can overwrite it.
  std::string storage;
  form.date = DecodeHeaderText(HeaderValue(parts.header, "Date", storage));
  form.from = DecodeHeaderText(HeaderValue(parts.header, "From", storage));
  form.subject = DecodeHeaderText(HeaderValue(parts.header, "Subject", storage));
  return form;
}

}  // namespace kaimoji_cli
