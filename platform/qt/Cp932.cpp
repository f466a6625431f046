#include "platform/qt/Cp932.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <memory>

namespace qtfront {
namespace {

constexpr char16_t kNone = 0;
constexpr char16_t kReplacement = 0xFFFD;

// An iconv conversion of one character at a time.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // The whole input as one output, or empty when any of it fails.
  std::string Convert(std::string_view in) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char out[16];
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPtr = out;
    std::size_t outLeft = sizeof out;
    if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) return {};
    if (iconv(cd_, nullptr, nullptr, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return {};
    return std::string(out, outPtr);
  }

 private:
  iconv_t cd_;
};

bool IsLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Every character of the code page that iconv maps to one UTF-16 unit, and
// the way back. A character with two forms (the NEC-selected IBM extensions,
// the NEC row-13 duplicates) decodes from both; the way back gives the form
// that iconv encodes.
struct Tables {
  std::array<char16_t, 256> single{};
  std::array<char16_t, 65536> pair{};
  std::array<std::uint16_t, 65536> bytesOf{};  // 0: none; a pair, or a single byte
  std::array<bool, 65536> hasBytes{};

  Tables() {
    Iconv toUnicode("UTF-16LE", "CP932");
    Iconv toCp932("CP932", "UTF-16LE");
    auto decode = [&](std::string_view bytes) -> char16_t {
      const std::string u = toUnicode.Convert(bytes);
      if (u.size() != 2) return kNone;
      const char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(u[0]) | static_cast<unsigned char>(u[1]) << 8);
      if (unit >= kByteEscapeBase && unit <= kByteEscapeBase + 0xFF) return kNone;
      if (toCp932.Convert(u) == bytes) Remember(unit, bytes);
      return unit;
    };
    for (int b = 1; b < 256; ++b) {
      if (IsLead(static_cast<unsigned char>(b))) continue;
      const char c = static_cast<char>(b);
      single[b] = decode(std::string_view(&c, 1));
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      if (!IsLead(static_cast<unsigned char>(lead))) continue;
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        const char two[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        pair[lead << 8 | trail] = decode(std::string_view(two, 2));
      }
    }
  }

  void Remember(char16_t unit, std::string_view bytes) {
    std::uint16_t code = 0;
    for (char b : bytes) code = static_cast<std::uint16_t>(code << 8 | static_cast<unsigned char>(b));
    bytesOf[unit] = code;
    hasBytes[unit] = true;
  }
};

const Tables& Table() {
  static const std::unique_ptr<Tables> tables = std::make_unique<Tables>();
  return *tables;
}

// One character of the bytes at `i`: its UTF-16 unit (kNone when the byte
// starts no character) and its width in bytes.
std::pair<char16_t, std::size_t> CharacterAt(std::string_view bytes, std::size_t i) {
  const Tables& t = Table();
  const auto b = static_cast<unsigned char>(bytes[i]);
  if (IsLead(b) && i + 1 < bytes.size()) {
    const char16_t unit = t.pair[b << 8 | static_cast<unsigned char>(bytes[i + 1])];
    if (unit != kNone) return {unit, 2};
  }
  return {t.single[b], 1};
}

void AppendCode(std::string& out, std::uint16_t code) {
  if (code > 0xFF) out += static_cast<char>(code >> 8);
  out += static_cast<char>(code & 0xFF);
}

// The code page 932 form of one code point, or '?' when it has none.
void AppendCodePoint(std::string& out, char32_t cp) {
  const Tables& t = Table();
  if (cp < 0x10000 && t.hasBytes[cp]) return AppendCode(out, t.bytesOf[cp]);
  // One-way mappings of iconv (characters that no code decodes to).
  thread_local Iconv fallback("CP932", "UTF-32LE");
  const char32_t le = cp;
  const char in[4] = {static_cast<char>(le & 0xFF), static_cast<char>(le >> 8 & 0xFF),
                      static_cast<char>(le >> 16 & 0xFF), static_cast<char>(le >> 24 & 0xFF)};
  const std::string converted = cp == 0 ? std::string() : fallback.Convert(std::string_view(in, 4));
  out += converted.empty() ? std::string("?") : converted;
}

// Walks the code points of text, pairing surrogates; a lone surrogate is
// a code point with no code page form.
template <class Visit>
void ForEachCodePoint(QStringView text, Visit visit) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      visit(QChar::surrogateToUcs4(c, text[i + 1]));
      ++i;
    } else {
      visit(static_cast<char32_t>(c.unicode()));
    }
  }
}

}  // namespace

QString EditTextFromBytes(std::string_view bytes, std::vector<std::size_t>* starts) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  if (starts) {
    starts->clear();
    starts->reserve(bytes.size() + 1);
  }
  for (std::size_t i = 0; i < bytes.size();) {
    if (starts) starts->push_back(i);
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      text += QChar(u'\n');
      i += 2;
      continue;
    }
    auto [unit, width] = CharacterAt(bytes, i);
    if (unit == kNone || unit == u'\r' || unit == u'\n') {
      unit = static_cast<char16_t>(kByteEscapeBase + static_cast<unsigned char>(bytes[i]));
      width = 1;
    }
    text += QChar(unit);
    i += width;
  }
  if (starts) starts->push_back(bytes.size());
  return text;
}

std::string BytesFromEditText(QStringView text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()) * 2);
  ForEachCodePoint(text, [&](char32_t cp) {
    if (cp >= kByteEscapeBase && cp <= kByteEscapeBase + 0xFFu) {
      out += static_cast<char>(cp - kByteEscapeBase);
    } else if (cp == u'\n' || cp == 0x2028 || cp == 0x2029) {
      out += "\r\n";
    } else {
      AppendCodePoint(out, cp);
    }
  });
  return out;
}

QString ReadableText(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (std::size_t i = 0; i < bytes.size();) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      text += QChar(u'\n');
      i += 2;
      continue;
    }
    const auto [unit, width] = CharacterAt(bytes, i);
    text += QChar(unit == kNone ? kReplacement : unit);
    i += width;
  }
  return text;
}

std::string Cp932FromUnicode(QStringView text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()) * 2);
  char32_t previous = 0;
  ForEachCodePoint(text, [&](char32_t cp) {
    if (cp == u'\n' && previous != u'\r') out += '\r';
    if (cp == u'\n' || cp == u'\r') {
      out += static_cast<char>(cp);
    } else {
      AppendCodePoint(out, cp);
    }
    previous = cp;
  });
  return out;
}

}  // namespace qtfront
