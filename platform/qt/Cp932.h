// Code page 932 at the edge between the model's bytes and Qt's Unicode,
// through glibc iconv's "CP932" (Microsoft's table; iconv's "SHIFT_JIS" is the
// plain JIS table and would turn 0x5C into a yen sign and lose the NEC and IBM
// rows).
//
// Two views of the same bytes:
// - Edit text shows every character of the code page as itself. CR LF is a
//   line feed; a lone CR, a lone LF and every byte that starts no character
//   (a stray lead byte, 0x80, 0xA0, 0xFD-0xFF) become the private-use code
//   point U+F700 + byte. Encoded back, edit text gives the same bytes, except
//   for a character with two forms (the NEC-selected IBM extensions ED40-EEFC,
//   the NEC row-13 duplicates such as 87 90): it gives the form iconv encodes
//   (ED A4 comes back as FA C0). The edit widget keeps the bytes it was given
//   for text the user does not touch.
// - Readable text is for labels, boxes and the system clipboard: CR LF is a
//   line feed and a byte that is no character is U+FFFD.
#pragma once

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>
#include <vector>

namespace qtfront {

// The private-use code point that stands for a byte in edit text.
inline constexpr char16_t kByteEscapeBase = 0xF700;

// Decodes bytes into edit text; `starts`, when given, receives the byte offset
// of each UTF-16 unit and, last, the length of the bytes.
QString EditTextFromBytes(std::string_view bytes, std::vector<std::size_t>* starts = nullptr);

// Encodes edit text (or typed text): the escapes give their bytes, a line
// feed, U+2028 and U+2029 give CR LF, a character its one form (the form iconv
// encodes), a character with no code page 932 form '?'.
std::string BytesFromEditText(QStringView text);

// The bytes for readable text: CR LF to line feeds, U+FFFD for no character.
QString ReadableText(std::string_view bytes);

// Unicode text to code page 932 as another program's text becomes CF_TEXT:
// line feeds not preceded by CR become CR LF, no character gives '?'.
std::string Cp932FromUnicode(QStringView text);

}  // namespace qtfront
