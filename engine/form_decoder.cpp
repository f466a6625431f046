#include "form_decoder.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "jconv.h"
#include "separator_search.h"
#include "work_buffer.h"

extern const unsigned char kFormatErrorText[];
extern const std::size_t kFormatErrorText_size;

namespace jconv {
namespace {

constexpr std::string_view kNameEnd = ":\r\n";
constexpr std::string_view kValueEnd = "\r\n\r\n";

// Room behind a text for its suffix and a terminator, and the scratch room
// of the length form of DecodeURL.
constexpr std::size_t kSlack = 32;

// Builds the two display parts of one field in a reused work buffer of two
// halves, each large enough for the name or the value with suffix: shown_
// gets the texts that go to the view when a step made them (a name without
// its line breaks, a converted value), decoded_ the percent-decoded value.
// Where RemoveReturn needs a terminated copy of a name or value, it is made
// in the half that the step does not write.
class FieldBlock {
 public:
  explicit FieldBlock(std::pmr::memory_resource* memory) : buffer_(memory) {}

  // Takes the room first, so running out of memory leaves no half block.
  void Prepare(std::size_t name_size, std::size_t value_size) {
    half_ = std::max(name_size, value_size) + kSlack;
    shown_ = buffer_.Reserve(2 * half_);
    decoded_ = shown_ + half_;
  }

  // name + ":\r\n", its line breaks removed when has_break.
  std::string_view Name(std::string_view name, bool has_break) {
    if (!has_break) return WithSuffix(Copy(name, shown_), name.size(), kNameEnd);
    RemoveReturn(Copy(name, decoded_), shown_);
    return WithSuffix(shown_, std::strlen(shown_), kNameEnd);
  }

  // The decoded, classified and converted value + "\r\n\r\n"; code receives
  // its kanji code.
  std::string_view Value(std::string_view value, bool has_break, int& code) {
    if (has_break) {
      RemoveReturn(Copy(value, decoded_), shown_);
      value = shown_;
    }
    // The message holds no NUL, so the value is decoded where it stands.
    const std::size_t decoded = DecodeURL(value.data(), value.size(), decoded_);
    code = DetectCode(decoded_, decoded);
    char* shown = decoded_;
    const std::size_t size = Convert(code, decoded, shown);
    return WithSuffix(shown, size, kValueEnd);
  }

 private:
  // Converts the decoded value in decoded_ when its code asks for it; returns the
  // length of the text to show, and where it is in `shown`. A zero byte made
  // by the JIS arithmetic ends a converted value.
  std::size_t Convert(int code, std::size_t decoded, char*& shown) {
    switch (code) {
      case KC_JIS_NEW:
      case KC_JIS_OLD:
        shown = shown_;
        return JIS2ShiftJIS(decoded_, decoded, shown_);
      case KC_EUC:
        shown = shown_;
        return EUC2ShiftJIS(decoded_, decoded, shown_);
      default:
        return decoded;
    }
  }

  static char* Copy(std::string_view text, char* to) {
    std::memcpy(to, text.data(), text.size());
    to[text.size()] = '\0';
    return to;
  }

  static std::string_view WithSuffix(char* text, std::size_t size, std::string_view suffix) {
    std::memcpy(text + size, suffix.data(), suffix.size());
    return {text, size + suffix.size()};
  }

  WorkBuffer buffer_;
  std::size_t half_ = 0;
  char* shown_ = nullptr;
  char* decoded_ = nullptr;
};

class Run {
 public:
  Run(std::string_view message, ResultView& view, std::pmr::memory_resource* memory,
      CodeObserver* codes)
      : message_(message), view_(view), block_(memory), codes_(codes) {}

  DecodeResult Fields(std::size_t begin) {
    for (std::size_t number = 1;; ++number) {
      const FieldBounds field = ScanField(message_, begin);
      if (field.equals == FieldBounds::npos) return ErrorEnd(begin, field.end);
      ShowField(begin, field, number);
      if (!field.ampersand) return DecodeResult::Decoded;
      begin = field.end + 1;
    }
  }

 private:
  void ShowField(std::size_t begin, const FieldBounds& field, std::size_t number) {
    const std::string_view name = message_.substr(begin, field.equals - begin);
    const std::string_view value = message_.substr(field.equals + 1, field.end - field.equals - 1);
    block_.Prepare(name.size(), value.size());
    view_.Append(block_.Name(name, field.name_break));
    int code = KC_NONE;
    const std::string_view shown = block_.Value(value, field.value_break, code);
    if (codes_) codes_->OnValueCode(number, code);
    if (code == KC_EUC_OR_SJIS) view_.EnableEucButton(true);
    view_.Append(shown);
  }

  DecodeResult ErrorEnd(std::size_t begin, std::size_t end) {
    view_.Append(message_.substr(begin, end - begin));
    return DecodeResult::FormatError;
  }

  std::string_view message_;
  ResultView& view_;
  FieldBlock block_;
  CodeObserver* codes_;
};

}  // namespace

std::string_view FormatErrorText() noexcept {
  return {reinterpret_cast<const char*>(kFormatErrorText), kFormatErrorText_size};
}

DecodeResult DecodeFormMessage(std::string_view message, ResultView& view,
                               std::pmr::memory_resource* memory, CodeObserver* codes) {
  const std::size_t begin = FormDataStart(message);
  view.Clear();
  view.SetRedraw(false);
  view.EnableEucButton(false);
  DecodeResult result = DecodeResult::OutOfMemory;
  try {
    result = Run(message, view, memory, codes).Fields(begin);
  } catch (const std::bad_alloc&) {
    // Falls through with what the view holds so far.
  }
  view.SetRedraw(true);
  if (result == DecodeResult::FormatError) view.ReportFormatError(FormatErrorText());
  return result;
}

}  // namespace jconv
