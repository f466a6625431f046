// The Content-Transfer-Encodings of a mail body: quoted-printable and
// base64 undone, 7bit, 8bit and binary as they are. Malformed input is
// decoded as far as it goes; the result says so instead of failing.
#pragma once

#include <string>
#include <string_view>

namespace kaimoji_cli {

struct Decoded {
  std::string bytes;
  bool malformed = false;  // a bad escape, a stray character or a cut-off quantum
};

// "=XX" (either case) becomes the byte; "=" before optional blanks and a line
// break is a soft break and goes. An "=" that starts neither stays as it is.
Decoded DecodeQuotedPrintable(std::string_view text);

// Whitespace and line breaks are skipped, "=" ends the data; other
// characters outside the alphabet are skipped and make it malformed, as does
// a last quantum of a single character.
Decoded DecodeBase64(std::string_view text);

// Decodes by the header's value (case-insensitive; empty or unknown: as it
// is, unknown ones marked malformed).
Decoded DecodeTransfer(std::string_view encoding, std::string_view text);

// The same into bytes, whose room a caller that decodes many keeps; each
// returns false where the result above is malformed.
bool DecodeQuotedPrintableInto(std::string_view text, std::string& bytes);
bool DecodeBase64Into(std::string_view text, std::string& bytes);
bool DecodeTransferInto(std::string_view encoding, std::string_view text, std::string& bytes);

// Base64 into `to`, which has room for text.size() / 4 * 3 + 3 bytes, for a
// caller whose room is at hand (no string grown and cut); returns the end of
// the bytes written and sets malformed as DecodeBase64 does.
char* DecodeBase64To(std::string_view text, char* to, bool& malformed);

// A body with no headers that is plainly quoted-printable: every "=" starts
// "=XX" or a soft break, and "=3D" occurs.
bool LooksQuotedPrintable(std::string_view text);

}  // namespace kaimoji_cli
