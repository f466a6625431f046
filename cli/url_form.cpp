#include "cli/url_form.h"

#include <array>
#include <string>

#include "cli/ascii_text.h"

namespace kaimoji_cli {
namespace {

std::string WithoutLineBreaks(std::string_view text) {
  std::string out(text.size(), '\0');
  std::size_t length = 0;
  for (const char c : text) {
    out[length] = c;
    length += c != '\r' && c != '\n';
  }
  out.resize(length);
  return out;
}

// What the walk over a form does at each byte.
enum class Mark : unsigned char { Plain, Percent, Plus, Amp, Equals };

constexpr std::array<Mark, 256> MakeMarks() {
  std::array<Mark, 256> marks{};
  marks['%'] = Mark::Percent;
  marks['+'] = Mark::Plus;
  marks['&'] = Mark::Amp;
  marks['='] = Mark::Equals;
  return marks;
}

constexpr std::array<Mark, 256> kMarks = MakeMarks();

constexpr std::array<signed char, 256> MakeHexDigits() {
  std::array<signed char, 256> digits{};
  for (int c = 0; c < 256; ++c) {
    digits[c] = static_cast<signed char>(c >= '0' && c <= '9'   ? c - '0'
                                         : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                         : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                                : -1);
  }
  return digits;
}

constexpr std::array<signed char, 256> kHexDigits = MakeHexDigits();

// The walk over form data: fields split and their URL encoding undone in
// one pass, byte by byte, since a mail's names and values are short. "%"
// takes the two bytes after it within its name or value (fewer where the
// part ends sooner) and stands for the value of the hexadecimal digits among
// them from the first on, 0 (a space) when there is none.
class FormWalk {
 public:
  FormWalk(std::string_view text, char* block) : at_(text.data()), end_(text.data() + text.size()), to_(block) {}

  void Read(FormFields& form) {
    for (;;) {
      const std::string_view name = Part(true);
      if (at_ == end_ || *at_ != '=') {
        form.bad_field = form.fields.size() + 1;
        return;
      }
      ++at_;
      form.fields.push_back({name, Part(false)});
      if (at_ == end_) return;
      ++at_;  // the "&"
    }
  }

 private:
  // Decodes up to the part's end: "&", in a name "=" too, or the end of the
  // text; leaves at_ there and the part, with its zero byte, in the block.
  std::string_view Part(bool name) {
    char* const start = to_;
    while (at_ != end_) {
      const Mark mark = kMarks[static_cast<unsigned char>(*at_)];
      if (mark == Mark::Plain) {
        *to_++ = *at_++;
      } else if (mark == Mark::Plus) {
        *to_++ = ' ';
        ++at_;
      } else if (mark == Mark::Percent) {
        Escape(name);
      } else if (mark == Mark::Amp || name) {
        break;
      } else {
        *to_++ = *at_++;  // "=" inside a value
      }
    }
    *to_ = '\0';
    const std::string_view part(start, static_cast<std::size_t>(to_ - start));
    ++to_;
    return part;
  }

  // Whether the byte at at_ + offset is still in the part.
  bool InPart(std::size_t offset, bool name) const {
    if (static_cast<std::size_t>(end_ - at_) <= offset) return false;
    const Mark mark = kMarks[static_cast<unsigned char>(at_[offset])];
    return mark != Mark::Amp && !(name && mark == Mark::Equals);
  }

  int DigitAt(std::size_t offset) const { return kHexDigits[static_cast<unsigned char>(at_[offset])]; }

  void Escape(bool name) {
    // Most escapes: two digits, which end no part.
    if (end_ - at_ >= 3) {
      const int high = DigitAt(1);
      const int low = DigitAt(2);
      if ((high | low) >= 0) {
        const int value = high * 16 + low;
        *to_++ = value == 0 ? ' ' : static_cast<char>(value);
        at_ += 3;
        return;
      }
    }
    const std::size_t length = !InPart(1, name) ? 1 : !InPart(2, name) ? 2 : 3;
    const int high = length > 1 ? DigitAt(1) : -1;
    const int low = length > 2 ? DigitAt(2) : -1;
    const int value = high < 0 ? 0 : low < 0 ? high : high * 16 + low;
    *to_++ = value == 0 ? ' ' : static_cast<char>(value);
    at_ += length;
  }

  const char* at_;
  const char* const end_;
  char* to_;
};

}  // namespace

UrlFormText FindUrlForm(std::string_view text, bool ends_at_empty_line) {
  UrlFormText form;
  const std::size_t eq = text.find('=');
  if (eq == std::string_view::npos) return form;
  const std::size_t newline = text.rfind('\n', eq);
  const std::size_t start = newline == std::string_view::npos ? 0 : newline + 1;
  form.data = text.substr(start);
  if (!ends_at_empty_line) return form;
  for (std::size_t at = start; at < text.size();) {
    const Line line = LineAt(text, at);
    if (TrimBlanks(line.text).empty()) {
      form.data = text.substr(start, at - start);
      form.text_after = !TrimBlanks(text.substr(line.next)).empty();
      return form;
    }
    at = line.next;
  }
  return form;
}

FormFields ReadUrlForm(std::string_view data) {
  FormFields form;
  ReadUrlForm(data, form);
  return form;
}

void ReadUrlForm(std::string_view data, FormFields& form) {
  form.Clear();
  while (!data.empty() && (data.back() == '\n' || data.back() == '\r')) data.remove_suffix(1);
  std::string joined;
  if (data.find('\n') != std::string_view::npos || data.find('\r') != std::string_view::npos) {
    joined = WithoutLineBreaks(data);
    data = joined;
  }
  // Each name and value decodes to at most its own length plus its zero
  // byte, and there are at most as many of them as bytes, and one more.
  char* const block = form.Block(3 * data.size() + 2);
  FormWalk(data, block).Read(form);
}

}  // namespace kaimoji_cli
