// URL-encoded form data (application/x-www-form-urlencoded), read the way
// the window reads it: the lines before the line holding the first "=" are
// left out, raw line breaks removed, fields split at "&" and each at its
// first "="; names and values lose their URL encoding. A field without "="
// ends the data. In a mail, the form data also ends at its first empty
// line; nothing but blank lines may follow it there.
#pragma once

#include <cstddef>
#include <string_view>

#include "cli/form_fields.h"
#include "cli/form_kind.h"

namespace kaimoji_cli {

struct UrlFormText {
  std::string_view data;    // from the line holding the first "=" on
  bool text_after = false;  // other text came after the empty line that ended it
};

// The form data of a text: from the line with the first "=", with
// ends_at_empty_line up to the first empty line after it.
UrlFormText FindUrlForm(std::string_view text, bool ends_at_empty_line);

// What one walk over form data finds for the kind's rules and for the walk
// over its fields: how many "&" there are (for the room) and where the first
// of them stand (each ends a field's value, in turn), whether a line break
// is there to take out, and whether every byte is URL-safe. The fields past
// the ones noted look for their "&" again.
struct UrlFormSurvey {
  static constexpr std::size_t kNoted = 64;
  std::size_t ampersands = 0;
  std::size_t ampersand_at[kNoted];
  bool line_breaks = false;
  bool url_safe = true;

  void Note(std::size_t at) {
    if (ampersands < kNoted) ampersand_at[ampersands] = at;
    ++ampersands;
  }
};

// The form data without the line breaks at its end, which the reading
// leaves out and which tell nothing of its kind.
std::string_view WithoutTrailingLineBreaks(std::string_view data);

// 32 bytes a step with AVX2, 16 with SSE2.
UrlFormSurvey SurveyUrlForm(std::string_view data);
// The same into survey, which is big enough that a copy shows.
void SurveyUrlFormInto(std::string_view data, UrlFormSurvey& survey);

// KindOfFormData(data) told from the survey of
// WithoutTrailingLineBreaks(data): those breaks are URL-safe and no "&",
// but its lines are told on data as it is ("\r\r" at the end is a line).
FormKind KindOfSurveyedForm(std::string_view data, const UrlFormSurvey& survey);

// Splits and decodes the form data.
FormFields ReadUrlForm(std::string_view data);
// The same into form, its room kept from message to message.
void ReadUrlForm(std::string_view data, FormFields& form);
// The same with the survey of data already made, data without line breaks
// at its end.
void ReadUrlForm(std::string_view data, const UrlFormSurvey& survey, FormFields& form);

// FindUrlForm(text, true) and the survey of its data without the line
// breaks at its end, as two calls give them. Most forms in a mail are one
// line: the survey of all from that line on, which finds no line break
// before the ones at its end, then tells where the form ends, without a
// walk of its lines.
struct SurveyedUrlForm {
  UrlFormText url;
  UrlFormSurvey survey;  // of WithoutTrailingLineBreaks(url.data), where url.data is not empty
};
void FindSurveyedUrlForm(std::string_view text, SurveyedUrlForm& found);

}  // namespace kaimoji_cli
