#include "mail_reader.h"

#include <algorithm>

#include "encoded_words.h"
#include "mail_header.h"
#include "multipart.h"
#include "plain_form.h"
#include "quote_prefix.h"
#include "transfer_decoding.h"
#include "url_form.h"

namespace kaimoji_cli {
namespace {

// Nested multiparts deeper than this are left unread: no mail needs more.
constexpr int kMaxDepth = 16;

struct Leaf {
  ContentType type;
  std::string body;  // transfer-decoded
};

struct Walk {
  std::vector<Leaf> leaves;
  std::vector<std::string> notes;
};

void Collect(std::string_view mail, bool has_header, int depth, Walk& walk) {
  const MailParts parts = SplitMail(mail);
  const bool header = has_header && !parts.header.empty();
  const std::string_view body = header ? parts.body : mail;
  const ContentType type = ParseContentType(header ? HeaderValue(parts.header, "Content-Type") : "");
  if (type.type.starts_with("multipart/")) {
    if (depth >= kMaxDepth) {
      walk.notes.push_back("multipart nested too deep; its inner parts were left out");
      return;
    }
    const Multipart multipart = SplitMultipart(body, type.boundary);
    if (multipart.unterminated) walk.notes.push_back("a multipart boundary never came; read up to the end");
    for (const std::string_view part : multipart.parts) Collect(part, true, depth + 1, walk);
    return;
  }
  const std::string encoding = header ? HeaderValue(parts.header, "Content-Transfer-Encoding") : "";
  Decoded decoded = DecodeTransfer(encoding, body);
  if (!header && LooksQuotedPrintable(body)) decoded = DecodeQuotedPrintable(body);
  if (decoded.malformed) walk.notes.push_back("malformed " + (encoding.empty() ? "body" : encoding) +
                                              "; decoded as far as it goes");
  if (std::find(decoded.bytes.begin(), decoded.bytes.end(), '\0') != decoded.bytes.end()) {
    std::replace(decoded.bytes.begin(), decoded.bytes.end(), '\0', ' ');
    walk.notes.push_back("zero bytes in the body became spaces");
  }
  walk.leaves.push_back({type, std::move(decoded.bytes)});
}

MailForm FromLeaf(const Leaf& leaf) {
  MailForm form = ReadFormBody(leaf.body, leaf.type.type);
  form.charset = leaf.type.charset;
  return form;
}

}  // namespace

MailForm ReadFormBody(std::string_view body, std::string_view content_type) {
  MailForm mail;
  const std::string unquoted = Unquoted(body);
  const bool url_part = content_type == "application/x-www-form-urlencoded";
  const UrlFormText url = FindUrlForm(unquoted, true);
  mail.found = !url.data.empty();
  if (!mail.found) return mail;
  mail.kind = url_part ? FormKind::Url : KindOfFormData(url.data);
  if (mail.kind == FormKind::Url) {
    mail.form = ReadUrlForm(url.data);
    if (url.text_after) mail.notes.push_back("text after the form data's empty line was left out");
  } else {
    mail.form = ReadPlainForm(unquoted);
  }
  return mail;
}

MailForm ReadMail(std::string_view mail) {
  Walk walk;
  Collect(mail, true, 0, walk);
  MailForm form;
  const auto url_part = std::find_if(walk.leaves.begin(), walk.leaves.end(), [](const Leaf& leaf) {
    return leaf.type.type == "application/x-www-form-urlencoded";
  });
  if (url_part != walk.leaves.end()) {
    form = FromLeaf(*url_part);
  } else {
    // text/plain before other text parts: an HTML part has "=" in every tag.
    for (const bool plain : {true, false}) {
      for (const Leaf& leaf : walk.leaves) {
        if (!leaf.type.type.starts_with("text/") || (leaf.type.type == "text/plain") != plain) continue;
        form = FromLeaf(leaf);
        if (form.found && !form.form.fields.empty()) break;
      }
      if (form.found && !form.form.fields.empty()) break;
    }
  }
  form.notes.insert(form.notes.begin(), walk.notes.begin(), walk.notes.end());
  const MailParts parts = SplitMail(mail);
  form.date = DecodeHeaderText(HeaderValue(parts.header, "Date"));
  form.from = DecodeHeaderText(HeaderValue(parts.header, "From"));
  form.subject = DecodeHeaderText(HeaderValue(parts.header, "Subject"));
  return form;
}

}  // namespace kaimoji_cli
