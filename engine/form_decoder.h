// The form message decoder: turns the raw text of a form mail into display
// blocks, one per field ("name:\r\n", then the value in Shift-JIS and
// "\r\n\r\n"), and sets the EUC re-conversion button.
//
// The lines in front of the line that holds the first "=" are dropped; the
// rest splits at "&" into fields and each field at its first "=". Every
// search steps over the double-byte characters of code page 932. Names are
// shown as they stand (line breaks removed); values lose their raw line
// breaks, are percent-decoded, classified by DetectCode and converted from
// JIS or EUC-JP. A field without "=" ends the run: it is appended unchanged
// and the format error is reported.
#pragma once

#include <cstddef>
#include <memory_resource>
#include <string_view>

#include "engine/bulk_result_view.h"
#include "engine/result_view.h"

namespace jconv {

// Learns the kanji code of every value as the decoder meets it.
class CodeObserver {
 public:
  virtual ~CodeObserver() = default;
  // field counts the fields of the message from 1; code is a KanjiCode.
  virtual void OnValueCode(std::size_t field, int code) = 0;
};

enum class DecodeResult {
  Decoded,      // every field had an "="
  FormatError,  // a field without "=" ended the run; the error was reported
  OutOfMemory,  // the run stopped; the view holds the blocks finished so far
};

// The view sees, in this order: Clear, SetRedraw(false),
// EnableEucButton(false), the appends (EnableEucButton(true) before the value
// of each field of kanji code 6), SetRedraw(true), and on a format error
// ReportFormatError last. The message ends at its first NUL byte, if it
// holds one, as the decoder's walk finds it. The work buffers come from memory; when it throws bad_alloc
// the run ends with redrawing on and OutOfMemory is returned, nothing is
// reported, and the view holds whole blocks only (a field's buffers are taken
// before its name is appended). A bad_alloc from the view's own Append ends
// the run the same way; the name of the field at hand may then stand alone.
// Time is linear in the size of the message.
DecodeResult DecodeFormMessage(std::string_view message, ResultView& view,
                               std::pmr::memory_resource* memory = std::pmr::get_default_resource(),
                               CodeObserver* codes = nullptr);

// The same text, button and result for a view that takes its blocks in
// place: each block is written into the view's Room and committed whole, the
// button enabled once, before the commit of the first value of kanji code 6. Only the
// values' work memory comes from memory; running out of it, or of the
// view's room, ends the run with whole blocks only.
DecodeResult DecodeFormMessage(std::string_view message, BulkResultView& view,
                               std::pmr::memory_resource* memory = std::pmr::get_default_resource(),
                               CodeObserver* codes = nullptr);

// The Shift-JIS text of the format error.
std::string_view FormatErrorText() noexcept;

}  // namespace jconv
