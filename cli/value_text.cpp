#include "cli/value_text.h"

#include "cli/ascii_text.h"
#include "cli/char_refs.h"
#include "engine/jconv.h"
#include "cli/utf8_text.h"

namespace kaimoji_cli {
namespace {

// A name read in the message's UTF-8 need not be UTF-8 itself (only values
// decide the code): each byte that starts no character becomes U+FFFD.
void AppendRepairedUtf8(std::string& out, std::string_view text) {
  if (IsValidUtf8(text)) {
    out += text;
    return;
  }
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8Length(text, i);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
}

bool HasReference(std::string_view text) { return text.find("&#") != std::string_view::npos; }

// The room grown to size and kept, so that a run of values allocates and
// clears it once instead of at every value.
char* Scratch(std::string& room, std::size_t size) {
  if (room.size() < size) room.resize(size);
  return room.data();
}

// Code page 932 to UTF-8 by the project's table, onto the end of out.
void AppendUtf8FromCp932(std::string_view text, std::string& out, std::string& room) {
  char* const to = Scratch(room, Utf8Room(text.size()));
  out.append(to, Utf8FromShiftJis(text, to));
}

// EUC-JP straight to UTF-8, onto the end of out, where one walk does it.
bool AppendUtf8FromEuc(std::string_view text, std::string& out, std::string& room) {
  char* const to = Scratch(room, Utf8Room(text.size()));
  const std::optional<std::size_t> length = Utf8FromEucJp(text, to);
  if (length) out.append(to, *length);
  return length.has_value();
}

}  // namespace

std::string ShiftJisOf(std::string_view value, ValueCode code) {
  if (code != ValueCode::Euc && code != ValueCode::Jis) return std::string(value);
  // Decoded values hold no NUL: DecodeURL makes %00 a space and the mail
  // reader turns a body's zero bytes into spaces.
  std::string out(value.size() + 1, '\0');
  const std::size_t length = code == ValueCode::Euc ? jconv::EUC2ShiftJIS(value.data(), value.size(), out.data())
                                                    : jconv::JIS2ShiftJIS(value.data(), value.size(), out.data());
  out.resize(length);
  return out;
}

void AppendUtf8Value(std::string& out, std::string_view value, ValueCode code, bool references, ValueRoom& room) {
  // Most names and many values: before any of the work the others need.
  if (code == ValueCode::Ascii && !references) {
    out += value;
    return;
  }
  if (references) room.converted.clear();
  std::string& to = references ? room.converted : out;
  if (code == ValueCode::Ascii) {
    to += value;
  } else if (code == ValueCode::Utf8) {
    AppendRepairedUtf8(to, value);
  } else if (code == ValueCode::ShiftJis) {
    AppendUtf8FromCp932(value, to, room.utf8);
  } else if (code != ValueCode::Euc || !AppendUtf8FromEuc(value, to, room.utf8)) {
    char* const bytes = Scratch(room.shift_jis, value.size() + 1);
    const std::size_t length = code == ValueCode::Euc ? jconv::EUC2ShiftJIS(value.data(), value.size(), bytes)
                                                      : jconv::JIS2ShiftJIS(value.data(), value.size(), bytes);
    AppendUtf8FromCp932(std::string_view(bytes, length), to, room.utf8);
  }
  if (references) AppendResolvingCharRefs(out, room.converted, AppendUtf8);
}

// What the inline Utf8ValueInto leaves, through a string where it must.
std::size_t Utf8OtherValueInto(std::string_view value, ValueCode code, bool references, ValueRoom& room, char* to) {
  // The references resolved over the converted text, as AppendUtf8Value does.
  if (references) return ResolveUtf8CharRefsInPlace(to, Utf8ValueInto(value, code, false, room, to));
  if (code == ValueCode::Ascii) return static_cast<std::size_t>(CopyBytes(value, to) - to);
  room.text.clear();
  AppendUtf8Value(room.text, value, code, false, room);
  return static_cast<std::size_t>(CopyBytes(room.text, to) - to);
}

void AppendShiftJisValue(std::string& out, std::string_view value, ValueCode code, bool references,
                         Cp932Encoder& encoder) {
  if (code == ValueCode::Utf8) {
    out += encoder.FromUtf8(references ? ResolveCharRefs(value, AppendUtf8) : std::string(value));
    return;
  }
  const std::string bytes = ShiftJisOf(value, code);
  if (!references) {
    out += bytes;
    return;
  }
  AppendResolvingCharRefs(out, bytes, [&encoder](char32_t c, std::string& to) { return encoder.Append(c, to); });
}

std::string Utf8Value(std::string_view value, ValueCode code, bool char_refs) {
  std::string out;
  ValueRoom room;
  AppendUtf8Value(out, value, code, char_refs && HasReference(value), room);
  return out;
}

std::string ShiftJisValue(std::string_view value, ValueCode code, bool char_refs, Cp932Encoder& encoder) {
  std::string out;
  AppendShiftJisValue(out, value, code, char_refs && HasReference(value), encoder);
  return out;
}

}  // namespace kaimoji_cli
