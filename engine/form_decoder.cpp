#include "engine/form_decoder.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "engine/bulk_result_view.h"
#include "engine/jconv.h"
#include "engine/room_forms.h"
#include "engine/separator_search.h"
#include "engine/url_decoding.h"
#include "engine/value_pass.h"
#include "engine/work_buffer.h"

extern const unsigned char kFormatErrorText[];
extern const std::size_t kFormatErrorText_size;

namespace jconv {
namespace {

constexpr std::string_view kNameEnd = ":\r\n";
constexpr std::string_view kValueEnd = "\r\n\r\n";

// Room behind a text for the scratch of the length form of DecodeURL.
constexpr std::size_t kSlack = 32;

// The most that one field's display block takes, its scratch included:
// no step makes a name or a value longer.
std::size_t BlockRoom(std::string_view name, std::string_view value) {
  return name.size() + kNameEnd.size() + value.size() + kValueEnd.size() + kSlack;
}

// The room of a value's steps: its copy without line breaks, then its
// percent-decoded form.
std::size_t WorkRoom(std::string_view value) { return 2 * (value.size() + kSlack); }

const bool kVectorWalk = url_decoding::VectorWalkAvailable();

// Copies size bytes where both sides have 16 bytes of room: short texts,
// most names and many values, by one move of 16 bytes instead of a call.
void CopyWithRoom(char* to, const char* from, std::size_t size) {
  if (size <= 16) {
    std::memcpy(to, from, 16);
  } else {
    std::memcpy(to, from, size);
  }
}

// A raw name or value: where it stands, and whether the 32 bytes that end
// where it ends lie inside the message, so that reading them is safe.
struct RawText {
  std::string_view text;
  bool room_before;  // 32 readable bytes end at its end
  bool room_after;   // 16 readable bytes begin at its start
};

// Writes name + ":\r\n" at out, the name's line breaks removed when
// has_break; returns where it ends.
char* WriteName(const RawText& name, bool has_break, char* out) {
  std::size_t size = name.text.size();
  if (has_break) {
    size = RemoveReturn(name.text.data(), size, out);
  } else if (name.room_after) {
    CopyWithRoom(out, name.text.data(), size);
  } else if (size) {
    std::memcpy(out, name.text.data(), size);
  }
  // Four bytes in one store: the fourth is the value's first, or the first
  // of its end.
  std::memcpy(out + size, ":\r\n\r", 4);
  return out + size + kNameEnd.size();
}

// Below this a value is decoded and classified byte by byte, in one walk:
// fewer instructions than a window, and too few bytes for many mispredicted
// branches.
constexpr std::size_t kShortValue = 16;

// Percent-decodes a value of kShortValue bytes or more to `to` (value size
// + kSlack bytes) and ends it with a terminator; returns its length. A value
// inside the message is decoded a window at a time.
std::size_t DecodeLong(std::string_view value, bool room_before, char* to, url_decoding::EscapeRuns& runs) {
  if (room_before && kVectorWalk) {
    using url_decoding::Byte;
    const auto* const source = reinterpret_cast<const Byte*>(value.data());
    Byte* const begin = reinterpret_cast<Byte*>(to);
    Byte* const end = url_decoding::DecodeBytesVectorInMessage(source, value.size(), begin, runs);
    *end = 0;
    return static_cast<std::size_t>(end - begin);
  }
  return DecodeURL(value.data(), value.size(), to);
}

bool Converted(int code) { return code == KC_JIS_NEW || code == KC_JIS_OLD || code == KC_EUC; }

// Converts a decoded JIS or EUC-JP value to out; returns the length shown.
// decoded and out both have room: the work room, with kSlack bytes after
// the value, and the block in the view.
std::size_t Convert(int code, const char* decoded, std::size_t length, char* out) {
  return code == KC_EUC ? EUC2ShiftJISWithRoom(decoded, length, out) : JIS2ShiftJISWithRoom(decoded, length, out);
}

char* EndValue(char* out, std::size_t size) {
  std::memcpy(out + size, kValueEnd.data(), kValueEnd.size());
  return out + size + kValueEnd.size();
}

template <class Word>
Word Load(const char* at) {
  Word word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// Whether the `size` bytes (fewer than 16) at a and at b are the same: two
// words that overlap where they can, instead of a call of memcmp.
bool SameShort(const char* a, const char* b, std::size_t size) {
  if (size >= 8) return Load<std::uint64_t>(a) == Load<std::uint64_t>(b) &&
                        Load<std::uint64_t>(a + size - 8) == Load<std::uint64_t>(b + size - 8);
  if (size >= 4) return Load<std::uint32_t>(a) == Load<std::uint32_t>(b) &&
                        Load<std::uint32_t>(a + size - 4) == Load<std::uint32_t>(b + size - 4);
  return size == 0 || (a[0] == b[0] && a[size / 2] == b[size / 2] && a[size - 1] == b[size - 1]);
}

// Copies the `size` bytes (fewer than 16) at from to to, as SameShort
// reads them: two words that overlap where they can, instead of a call of
// memcpy.
void CopyShort(char* to, const char* from, std::size_t size) {
  if (size >= 8) {
    const auto first = Load<std::uint64_t>(from);
    const auto last = Load<std::uint64_t>(from + size - 8);
    std::memcpy(to, &first, 8);
    std::memcpy(to + size - 8, &last, 8);
  } else if (size >= 4) {
    const auto first = Load<std::uint32_t>(from);
    const auto last = Load<std::uint32_t>(from + size - 4);
    std::memcpy(to, &first, 4);
    std::memcpy(to + size - 4, &last, 4);
  } else if (size) {
    to[0] = from[0];
    to[size / 2] = from[size / 2];
    to[size - 1] = from[size - 1];
  }
}

// The last short value that DetectCode decided, its code and how it is
// shown. A form's button or a choice of its lists comes again in every mail
// of a message; its verdict, and its conversion when it is EUC-JP or JIS,
// are the dearest steps of a short value.
class DecidedShortValue {
 public:
  // Whether value is the one remembered.
  bool Is(std::string_view value) const { return value.size() == raw_size_ && SameShort(value.data(), raw_, raw_size_); }
  int code() const { return code_; }
  // Writes the shown bytes at out (16 bytes of room); returns their length.
  std::size_t Show(char* out) const {
    std::memcpy(out, shown_, kShortValue);
    return shown_length_;
  }

  // shown has 16 readable bytes: the block's room.
  void Remember(std::string_view value, int code, const char* shown, std::size_t length) {
    raw_size_ = value.size();
    CopyShort(raw_, value.data(), raw_size_);
    code_ = code;
    shown_length_ = length;
    std::memcpy(shown_, shown, kShortValue);
  }

 private:
  char raw_[kShortValue];
  std::size_t raw_size_ = kShortValue;  // no short value has it: nothing is remembered yet
  int code_ = KC_NONE;
  char shown_[kShortValue] = {};
  std::size_t shown_length_ = 0;
};

// A short JIS value is decoded once more, into a room of its own: most
// short values need no conversion, so they are decoded where they are
// shown. Its code is known: the walk takes no verdict.
std::size_t ConvertShort(std::string_view value, char* out) {
  char decoded[kShortValue];  // the decoded bytes and their terminator
  NoVerdict known;
  return JIS2ShiftJIS(decoded, DecodeShort(value.data(), value.size(), decoded, known), out);
}

// A short value decoded at out (its `length` bytes), converted. An EUC-JP
// one is converted where it stands: the conversion never writes ahead of
// what it reads, and DetectCode's load of these bytes has waited on the
// walk's stores already. A JIS one is decoded again.
std::size_t ConvertShortAt(int code, std::string_view value, char* out, std::size_t length) {
  return code == KC_EUC ? EUC2ShiftJISWithRoom(out, length, out) : ConvertShort(value, out);
}

// A short value decoded at out (its `length` bytes) that the walk's verdict
// left to DetectCode: shown as the same value was last time, or decided,
// converted when it is JIS or EUC-JP, and remembered. No conversion makes a
// text longer, so what is remembered fits 16 bytes. Out of the field loop:
// the tiny fields' values never come here.
[[gnu::noinline]] std::size_t ShowDecidedShortValue(std::string_view value, char* out, std::size_t length,
                                                    DecidedShortValue& last, int& code) {
  if (last.Is(value)) {
    code = last.code();
    return last.Show(out);
  }
  code = DetectCodeWithRoom(out, length);  // the block has kSlack bytes after the value
  const std::size_t shown = Converted(code) ? ConvertShortAt(code, value, out, length) : length;
  last.Remember(value, code, out, shown);
  return shown;
}

// What a message's values before teach the decoding of the next.
struct Learned {
  url_decoding::EscapeRuns escape_runs;  // for the percent-decoding of long values
  DecidedShortValue last_short;          // the last short value DetectCode decided
};

// A value written: where its block ends, and its kanji code. Returned in
// registers, where a code written through a reference would go through
// memory.
struct ShownValue {
  char* end;
  int code;
};

// Writes a value of fewer than kShortValue bytes with no raw line break as
// shown + "\r\n\r\n" at out, decoded and classified in one walk (the
// steps of DecodeAndDetect, with the remembered value before DetectCode).
inline ShownValue WriteShortValue(std::string_view value, char* out, Learned& learned) {
  value_pass::QuietVerdict verdict;
  const std::size_t length = DecodeShort(value.data(), value.size(), out, verdict);
  int code = verdict.Code();
  if (code) return {EndValue(out, length), code};
  const std::size_t shown = ShowDecidedShortValue(value, out, length, learned.last_short, code);
  return {EndValue(out, shown), code};
}

// A short value of three bytes or more that does not open with an escape:
// numbers, post codes, "on". Most stand as they are shown and take one move
// of 16 bytes instead of the walk. Out of line: inlined, this road made GCC
// lay out the field loop's walk again, at a cost to every field. The test
// that leads here is the walk's own first one (DecodeShort keeps its first
// step apart), so the escaped values pay nothing for it.
[[gnu::noinline]] ShownValue WritePlainShortValue(std::string_view value, const char* message_end, char* out,
                                                  Learned& learned) {
  if (message_end - value.data() >= 16 && StandsAsItIs(value.data(), value.size())) {
    std::memcpy(out, value.data(), kShortValue);  // the block has kSlack bytes after the value
    return {EndValue(out, value.size()), KC_NONE};
  }
  return WriteShortValue(value, out, learned);
}

// Whether a value takes the short values' road, which needs no work room.
bool IsShort(std::string_view value, bool has_break) { return value.size() < kShortValue && !has_break; }

// Whether a short value takes the walk in the field loop: one that opens
// with an escape (most short values of kanji forms), or of fewer than three
// bytes, which the walk takes as fast as a compare.
bool TakesTheWalk(std::string_view value) { return value.size() < 3 || value[0] == '%'; }

// Writes any value as shown + "\r\n\r\n" at out: its raw line breaks
// removed, percent-decoded, classified, and converted straight into out
// when it is JIS or EUC-JP. work has WorkRoom(value) bytes; learned is
// what the message's values before taught. A zero byte made by the JIS
// arithmetic ends a converted value. Kept out of the field loop, which the
// short values take far more often. kBreak: the value has raw line breaks;
// without them it has kShortValue bytes or more.
template <bool kBreak>
[[gnu::noinline]] ShownValue WriteValue(const RawText& raw, char* work, char* out, Learned& learned) {
  std::string_view value = raw.text;
  char* const decoded = work + value.size() + kSlack;
  if (kBreak) {
    value = {work, RemoveReturn(value.data(), value.size(), work)};
    if (value.size() < kShortValue) return WriteShortValue(value, out, learned);
  }
  const std::size_t length = DecodeLong(value, raw.room_before && !kBreak, decoded, learned.escape_runs);
  const int code = DetectCodeWithRoom(decoded, length);  // the work room has kSlack bytes after it
  if (Converted(code)) return {EndValue(out, Convert(code, decoded, length, out)), code};
  // The work room is value size + kSlack: a mail address takes two moves of
  // 16 bytes that overlap instead of a call.
  if (length > 16 && length <= 32) {
    std::memcpy(out, decoded, 16);
    std::memcpy(out + length - 16, decoded + length - 16, 16);
  } else {
    CopyWithRoom(out, decoded, length);
  }
  return {EndValue(out, length), code};
}

// The raw opening of most JIS values: ESC $ B escaped, upper case.
constexpr char kKanjiOpening[] = "%1B%24B";

// Whether a value of kShortValue bytes or more opens with the first four
// bytes of kKanjiOpening: one compare, where the field loop tests every long
// value.
bool MayOpenInKanji(std::string_view value) {
  return Load<std::uint32_t>(value.data()) == Load<std::uint32_t>(kKanjiOpening);
}

// Whether such a value opens with kKanjiOpening. Decoded, it opens with
// ESC $ B, and DetectCode's first step makes that KC_JIS_NEW.
bool OpensInKanji(std::string_view value) {
  constexpr std::size_t size = sizeof kKanjiOpening - 1;
  constexpr std::uint64_t mask = (std::uint64_t{1} << (8 * size)) - 1;
  return (Load<std::uint64_t>(value.data()) & mask) == (Load<std::uint64_t>(kKanjiOpening) & mask);
}

// WriteValue for a value without raw line breaks that MayOpenInKanji; one
// that OpensInKanji has its verdict known.
[[gnu::noinline]] ShownValue WriteKanjiValue(const RawText& raw, char* work, char* out, Learned& learned) {
  const std::string_view value = raw.text;
  if (!OpensInKanji(value)) return WriteValue<false>(raw, work, out, learned);
  char* const decoded = work + value.size() + kSlack;
  // The opening decodes to ESC $ B by itself: the rest is decoded apart,
  // in one window where the whole would take two.
  constexpr std::size_t opening = sizeof kKanjiOpening - 1;
  std::memcpy(decoded, "\x1B$B", 4);
  const std::size_t length =
      3 + DecodeLong(value.substr(opening), raw.room_before, decoded + 3, learned.escape_runs);
  const std::size_t shown = JIS2ShiftJISWithRoom(decoded, length, out);
  return {EndValue(out, shown), KC_JIS_NEW};
}

// Writes a value of kShortValue bytes or more, or with raw line breaks: a
// JIS value without them on a road of its own, tested here so that the
// others pay one compare and WriteValue saves no more registers.
inline ShownValue WriteLongValue(const RawText& raw, bool has_break, char* work, char* out, Learned& learned) {
  if (has_break) return WriteValue<true>(raw, work, out, learned);
  if (MayOpenInKanji(raw.text)) return WriteKanjiValue(raw, work, out, learned);
  return WriteValue<false>(raw, work, out, learned);
}

// The window's road: each block is built in a work buffer of the decoder's
// own, then its name and its value are appended.
class ViewOutput {
 public:
  ViewOutput(ResultView& view, std::pmr::memory_resource* memory) : view_(view), buffer_(memory) {}

  // Takes all the room first, so running out of memory leaves no half block.
  // A work room of 0: the value needs none.
  char* Begin(std::size_t block_room, std::size_t work_room) {
    char* const block = buffer_.Reserve(block_room + work_room);
    work_ = block + block_room;
    return block;
  }
  char* work() const { return work_; }

  void Finish(const char* block, std::size_t name_part, std::size_t size, bool euc_button) {
    view_.Append({block, name_part});
    if (euc_button) view_.EnableEucButton(true);
    view_.Append({block + name_part, size - name_part});
  }

  ResultView& view() { return view_; }

 private:
  ResultView& view_;
  WorkBuffer buffer_;
  char* work_ = nullptr;
};

// The bulk view's road: each block is written where it ends, in the view.
class BulkOutput {
 public:
  BulkOutput(BulkResultView& view, std::pmr::memory_resource* memory) : view_(view), buffer_(memory) {}

  char* Begin(std::size_t block_room, std::size_t work_room) {
    if (work_room) work_ = buffer_.Reserve(work_room);
    return view_.Room(block_room);
  }
  char* work() const { return work_; }

  // The button is enabled once: a call per field of a million tiny
  // undecided values costs more than the field's own work.
  void Finish(const char*, std::size_t, std::size_t size, bool euc_button) {
    if (euc_button && !euc_button_) {
      view_.EnableEucButton(true);
      euc_button_ = true;
    }
    view_.Commit(size);
  }

  ResultView& view() { return view_; }

 private:
  BulkResultView& view_;
  WorkBuffer buffer_;
  char* work_ = nullptr;
  bool euc_button_ = false;
};

// kObserved: a CodeObserver is told each value's code. The runs without one
// (the command line's) have a loop of their own, without its count.
template <class Output, bool kObserved>
class Run {
 public:
  Run(std::string_view message, Output& output, CodeObserver* codes)
      : message_(message), end_(message.data() + message.size()), separators_(message), output_(output), codes_(codes) {}

  DecodeResult Fields(std::size_t begin) {
    for (std::size_t number = 1;; ++number) {
      const FieldBounds field = ScanField(separators_, begin);
      if (field.equals == FieldBounds::npos) return ErrorEnd(begin, field.end);
      ShowField(begin, field, number);
      if (!field.ampersand) return DecodeResult::Decoded;
      begin = field.end + 1;
    }
  }

 private:
  void ShowField(std::size_t begin, const FieldBounds& field, std::size_t number) {
    const std::string_view name(message_.data() + begin, field.equals - begin);
    const std::string_view value(message_.data() + field.equals + 1, field.end - field.equals - 1);
    const bool short_value = IsShort(value, field.value_break);
    char* const block = output_.Begin(BlockRoom(name, value), short_value ? 0 : WorkRoom(value));
    char* const value_part = WriteName(Raw(name), field.name_break, block);
    const ShownValue shown =
        !short_value          ? WriteLongValue(Raw(value), field.value_break, output_.work(), value_part, learned_)
        : TakesTheWalk(value) ? WriteShortValue(value, value_part, learned_)
                              : WritePlainShortValue(value, end_, value_part, learned_);
    if (kObserved) codes_->OnValueCode(number, shown.code);
    output_.Finish(block, static_cast<std::size_t>(value_part - block), static_cast<std::size_t>(shown.end - block),
                   shown.code == KC_EUC_OR_SJIS);
  }

  RawText Raw(std::string_view text) const {
    const auto before = static_cast<std::size_t>(text.data() + text.size() - message_.data());
    const auto after = static_cast<std::size_t>(end_ - text.data());
    return {text, before >= 32, after >= 16};
  }

  DecodeResult ErrorEnd(std::size_t begin, std::size_t end) {
    output_.view().Append(message_.substr(begin, end - begin));
    return DecodeResult::FormatError;
  }

  std::string_view message_;
  const char* end_;  // the message's
  SeparatorCursor separators_;
  Output& output_;
  CodeObserver* codes_;
  Learned learned_;
};

template <class Output, class View>
DecodeResult Decode(std::string_view message, View& view, std::pmr::memory_resource* memory, CodeObserver* codes) {
  const std::size_t begin = FormDataStart(message);
  view.Clear();
  view.SetRedraw(false);
  view.EnableEucButton(false);
  DecodeResult result = DecodeResult::OutOfMemory;
  try {
    Output output(view, memory);
    result = codes ? Run<Output, true>(message, output, codes).Fields(begin)
                   : Run<Output, false>(message, output, codes).Fields(begin);
  } catch (const std::bad_alloc&) {
    // Falls through with what the view holds so far.
  }
  view.SetRedraw(true);
  if (result == DecodeResult::FormatError) view.ReportFormatError(FormatErrorText());
  return result;
}

}  // namespace

std::string_view FormatErrorText() noexcept {
  return {reinterpret_cast<const char*>(kFormatErrorText), kFormatErrorText_size};
}

DecodeResult DecodeFormMessage(std::string_view message, ResultView& view, std::pmr::memory_resource* memory,
                               CodeObserver* codes) {
  return Decode<ViewOutput>(message, view, memory, codes);
}

DecodeResult DecodeFormMessage(std::string_view message, BulkResultView& view, std::pmr::memory_resource* memory,
                               CodeObserver* codes) {
  return Decode<BulkOutput>(message, view, memory, codes);
}

}  // namespace jconv
