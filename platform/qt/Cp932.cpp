#include "platform/qt/Cp932.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>

namespace qtfront {
namespace {

constexpr char16_t kNone = 0;
constexpr char16_t kReplacement = 0xFFFD;

// An iconv conversion.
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

  // Items of `width` bytes each, back to back, converted in one run that
  // resumes after each item iconv refuses (the tables are built while the
  // user waits; one call per item took milliseconds). A refused item gives an
  // empty output; nothing at all means the caller must go item by item.
  // `split` tells how many bytes of the output, from where it points, belong
  // to one item.
  template <class Split>
  std::vector<std::string> ConvertEach(std::string_view in, std::size_t width, Split split) {
    std::vector<std::string> outputs;
    std::string out(in.size() * 4, '\0');
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    while (inLeft > 0) {
      char* outPtr = out.data();
      std::size_t outLeft = out.size();
      const char* start = inPtr;
      const bool failed = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1);
      if ((inPtr - start) % static_cast<std::ptrdiff_t>(width) != 0) return {};  // the caller goes item by item
      for (const char* o = out.data(); o < outPtr;) {
        const std::size_t n = split(o);
        outputs.emplace_back(o, n);
        o += n;
      }
      if (outputs.size() * width != static_cast<std::size_t>(inPtr - in.data())) return {};
      if (failed) {
        outputs.emplace_back();
        inPtr += std::min(width, inLeft);
        inLeft -= std::min(width, inLeft);
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      }
    }
    return outputs;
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
    // Every single byte that is no lead byte, then every pair of lead and
    // trail byte, as items.
    std::vector<std::string> items;
    for (int b = 1; b < 256; ++b) {
      if (!IsLead(static_cast<unsigned char>(b))) items.push_back(std::string(1, static_cast<char>(b)));
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      if (!IsLead(static_cast<unsigned char>(lead))) continue;
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        items.push_back({static_cast<char>(lead), static_cast<char>(trail)});
      }
    }
    const std::vector<std::string> units = Decode(items);
    std::string unitText;
    for (const std::string& u : units) unitText += u.size() == 2 ? u : std::string(2, '\0');
    const std::vector<std::string> forms = Encode(unitText);
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (units[i].size() != 2) continue;
      const char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(units[i][0]) |
                                                  static_cast<unsigned char>(units[i][1]) << 8);
      if (unit >= kByteEscapeBase && unit <= kByteEscapeBase + 0xFF) continue;
      const std::string& bytes = items[i];
      if (bytes.size() == 1) {
        single[static_cast<unsigned char>(bytes[0])] = unit;
      } else {
        pair[static_cast<unsigned char>(bytes[0]) << 8 | static_cast<unsigned char>(bytes[1])] = unit;
      }
      if (forms[i] == bytes) Remember(unit, bytes);
    }
  }

  // Each item to UTF-16LE (empty when it is no character); the single bytes
  // first, then the pairs, each group in one run.
  static std::vector<std::string> Decode(const std::vector<std::string>& items) {
    Iconv toUnicode("UTF-16LE", "CP932");
    std::vector<std::string> units;
    for (std::size_t width : {1u, 2u}) {
      std::string run;
      std::size_t count = 0;
      for (const std::string& item : items) {
        if (item.size() == width) run += item, ++count;
      }
      std::vector<std::string> decoded = toUnicode.ConvertEach(run, width, [](const char*) { return std::size_t{2}; });
      if (decoded.size() != count) {
        decoded.clear();
        for (std::size_t i = 0; i < run.size(); i += width) decoded.push_back(toUnicode.Convert(run.substr(i, width)));
      }
      units.insert(units.end(), decoded.begin(), decoded.end());
    }
    return units;
  }

  // Each UTF-16LE unit to code page 932 (empty when it has no form).
  static std::vector<std::string> Encode(const std::string& unitText) {
    Iconv toCp932("CP932", "UTF-16LE");
    auto width = [](const char* o) { return std::size_t{IsLead(static_cast<unsigned char>(*o)) ? 2u : 1u}; };
    std::vector<std::string> forms = toCp932.ConvertEach(unitText, 2, width);
    if (forms.size() != unitText.size() / 2) {
      forms.clear();
      for (std::size_t i = 0; i < unitText.size(); i += 2) forms.push_back(toCp932.Convert(unitText.substr(i, 2)));
    }
    return forms;
  }

  void Remember(char16_t unit, std::string_view bytes) {
    std::uint16_t code = 0;
    for (char b : bytes) code = static_cast<std::uint16_t>(code << 8 | static_cast<unsigned char>(b));
    bytesOf[unit] = code;
    hasBytes[unit] = true;
  }
};

// The tables cost milliseconds to build, so the window's first labels (all
// ASCII, which code page 932 keeps as it is) are shown without them.
bool IsAscii(unsigned char b) { return b >= 0x01 && b <= 0x7F; }

const Tables& Table() {
  static const std::unique_ptr<Tables> tables = std::make_unique<Tables>();
  return *tables;
}

// One character of the bytes at `i`: its UTF-16 unit (kNone when the byte
// starts no character) and its width in bytes.
std::pair<char16_t, std::size_t> CharacterAt(std::string_view bytes, std::size_t i) {
  const auto b = static_cast<unsigned char>(bytes[i]);
  if (IsAscii(b)) return {b, 1};
  const Tables& t = Table();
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
  if (cp < 0x80 && IsAscii(static_cast<unsigned char>(cp))) return AppendCode(out, static_cast<std::uint16_t>(cp));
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
