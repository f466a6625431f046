#include "platform/qt/EditWidget.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

#include "platform/qt/Cp932.h"

namespace qtfront {
namespace {

// Typed or pasted text, one code point at a time, so each shown unit knows its
// bytes (the low half of a surrogate pair stands for none).
void EncodeUnits(QStringView text, std::size_t base, std::string& bytes, std::vector<std::size_t>& starts) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    starts.push_back(base + bytes.size());
    bytes += BytesFromEditText(text.mid(i, pair ? 2 : 1));
    if (pair) {
      starts.push_back(base + bytes.size());
      ++i;
    }
  }
}

// A new text goes into the document as blocks of many lines: a line break
// inside a block is a line separator, so the document builds a few hundred
// blocks for a long text instead of one per line, and lays out only the
// blocks on the screen. Returns the number of lines of each block.
std::vector<int> JoinLines(QString& text) {
  constexpr int kLinesPerBlock = 64;
  std::vector<int> lines{1};
  for (QChar& c : text) {
    if (c != QLatin1Char('\n')) continue;
    if (lines.back() < kLinesPerBlock) {
      c = QChar::LineSeparator;
      ++lines.back();
    } else {
      lines.push_back(1);
    }
  }
  return lines;
}

}  // namespace

EditWidget::EditWidget(EditReport report, SelectionAsk askSelection, QWidget* parent)
    : QPlainTextEdit(parent), report_(std::move(report)), askSelection_(std::move(askSelection)) {
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setTabChangesFocus(true);
  setAcceptDrops(false);
  viewport()->setAcceptDrops(false);
  shown_ = document()->toRawText();
  connect(document(), &QTextDocument::contentsChanged, this, [this] { OnContentsChanged(); });
}

bool EditWidget::ShowBytes(const std::string& bytes) {
  if (bytes == bytes_) return false;
  showing_ = true;
  QString text = EditTextFromBytes(bytes, &starts_);
  const std::vector<int> lines = JoinLines(text);
  setPlainText(text);
  // Until a block is laid out the scroll bar counts its lines as these (one
  // per line, as for a block per line), not as one.
  QTextBlock block = document()->firstBlock();
  for (int count : lines) {
    if (block.layout()->lineCount() == 0) block.setLineCount(count);
    block = block.next();
  }
  emit document()->documentLayout()->documentSizeChanged(document()->documentLayout()->documentSize());
  shown_ = document()->toRawText();
  bytes_ = bytes;
  showing_ = false;
  ++textUpdates_;
  return true;
}

void EditWidget::SetReadOnly(bool readOnly) {
  setReadOnly(readOnly);
  if (readOnly) setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

int EditWidget::PositionOfByte(std::size_t offset) const {
  return static_cast<int>(std::lower_bound(starts_.begin(), starts_.end(), offset) - starts_.begin());
}

void EditWidget::ShowSelection(std::size_t start, std::size_t end, std::size_t caret, bool scroll) {
  QTextCursor cursor(document());
  cursor.setPosition(PositionOfByte(caret == start ? end : start));
  cursor.setPosition(PositionOfByte(caret), QTextCursor::KeepAnchor);
  if (scroll) {
    setTextCursor(cursor);
    ensureCursorVisible();
    return;
  }
  const int h = horizontalScrollBar()->value();
  const int v = verticalScrollBar()->value();
  setTextCursor(cursor);
  horizontalScrollBar()->setValue(h);
  verticalScrollBar()->setValue(v);
}

// The document changed by the user: the shortest span that differs is the
// change, whatever Qt reports about its own bookkeeping.
void EditWidget::OnContentsChanged() {
  if (showing_) return;
  const QString now = document()->toRawText();
  const qsizetype oldLength = shown_.size();
  const qsizetype newLength = now.size();
  qsizetype prefix = 0;
  while (prefix < oldLength && prefix < newLength && shown_[prefix] == now[prefix]) ++prefix;
  if (prefix > 0 && now[prefix - 1].isHighSurrogate()) --prefix;
  qsizetype suffix = 0;
  while (suffix < oldLength - prefix && suffix < newLength - prefix &&
         shown_[oldLength - 1 - suffix] == now[newLength - 1 - suffix]) {
    ++suffix;
  }
  if (suffix > 0 && now[newLength - suffix].isLowSurrogate()) --suffix;
  if (prefix == oldLength && prefix == newLength) return;

  const std::size_t from = starts_[static_cast<std::size_t>(prefix)];
  const std::size_t to = starts_[static_cast<std::size_t>(oldLength - suffix)];
  std::string added;
  std::vector<std::size_t> addedStarts;
  if (!TakePastedBytes(now, prefix, newLength - suffix, from, added, addedStarts)) {
    EncodeUnits(QStringView(now).mid(prefix, newLength - prefix - suffix), from, added, addedStarts);
  }

  const auto delta = static_cast<std::ptrdiff_t>(added.size()) - static_cast<std::ptrdiff_t>(to - from);
  std::vector<std::size_t> starts(starts_.begin(), starts_.begin() + prefix);
  starts.insert(starts.end(), addedStarts.begin(), addedStarts.end());
  for (auto it = starts_.begin() + (oldLength - suffix); it != starts_.end(); ++it) {
    starts.push_back(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(*it) + delta));
  }
  starts_ = std::move(starts);
  const std::string before = bytes_;
  bytes_.replace(from, to - from, added);
  shown_ = now;
  report_(before, from, to, added);
}

// Units [first, end) of the document are (part of) the text being pasted:
// they get the pasted bytes, so a character's other form stays as it was.
bool EditWidget::TakePastedBytes(const QString& now, qsizetype first, qsizetype end, std::size_t from,
                                 std::string& bytes, std::vector<std::size_t>& starts) {
  const std::optional<Pasted> pasted = std::move(pasted_);
  pasted_.reset();
  if (!pasted || first < pasted->at || end > pasted->at + pasted->text.size() ||
      QStringView(now).mid(pasted->at, pasted->text.size()) != pasted->text) {
    return false;
  }
  auto startOf = [&](qsizetype unit) { return pasted->starts[static_cast<std::size_t>(unit - pasted->at)]; };
  bytes = pasted->bytes.substr(startOf(first), startOf(end) - startOf(first));
  for (qsizetype u = first; u < end; ++u) starts.push_back(from + startOf(u) - startOf(first));
  return true;
}

// Ctrl+Enter is the line break (plain Enter belongs to the dialog manager).
void EditWidget::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & Qt::ControlModifier)) {
    if (!isReadOnly()) textCursor().insertText(QStringLiteral("\n"));
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

// A read-only box is left to Qt, which pastes nothing there and asks nothing.
void EditWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton && !isReadOnly() && AskSelectionFor(event->position().toPoint())) {
    event->accept();
    return;
  }
  QPlainTextEdit::mouseReleaseEvent(event);
}

// The caret goes to the click at once, as with Qt's paste; the text goes
// where the click was when it comes, however the text was edited meanwhile.
bool EditWidget::AskSelectionFor(const QPoint& clicked) {
  if (!askSelection_) return false;
  const QTextCursor at = cursorForPosition(clicked);
  setTextCursor(at);
  QPointer<EditWidget> self(this);
  const int updates = textUpdates_;
  return askSelection_([self, at, updates](const std::optional<std::string>& bytes) {
    if (self) self->PasteSelection(at, updates, bytes);
  });
}

// Dropped when the model has put up a new text meanwhile: the clicked place
// is gone with the old one.
void EditWidget::PasteSelection(QTextCursor at, int textUpdates, const std::optional<std::string>& bytes) {
  if (!bytes || isReadOnly() || textUpdates != textUpdates_) return;
  at.clearSelection();
  setTextCursor(at);
  PasteBytes(*bytes);
}

QMimeData* EditWidget::createMimeDataFromSelection() const {
  const QTextCursor cursor = textCursor();
  const std::size_t from = starts_[static_cast<std::size_t>(cursor.selectionStart())];
  const std::size_t to = starts_[static_cast<std::size_t>(cursor.selectionEnd())];
  const std::string bytes = bytes_.substr(from, to - from);
  auto* mime = new QMimeData;
  mime->setText(ReadableText(bytes));
  mime->setData(kShiftJisMime, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  return mime;
}

bool EditWidget::canInsertFromMimeData(const QMimeData* source) const {
  return source->hasFormat(kShiftJisMime) || source->hasText();
}

void EditWidget::PasteBytes(const std::string& bytes) {
  if (isReadOnly()) return;
  QMimeData pasted;
  pasted.setData(kShiftJisMime, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  insertFromMimeData(&pasted);
}

void EditWidget::insertFromMimeData(const QMimeData* source) {
  if (source->hasFormat(kShiftJisMime)) {
    const QByteArray bytes = source->data(kShiftJisMime);
    const qsizetype nul = bytes.indexOf('\0');
    Pasted pasted;
    pasted.bytes.assign(bytes.constData(), static_cast<std::size_t>(nul < 0 ? bytes.size() : nul));
    pasted.text = EditTextFromBytes(pasted.bytes, &pasted.starts);
    pasted.at = textCursor().selectionStart();
    const QString text = pasted.text;
    pasted.text.replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
    pasted_ = std::move(pasted);
    insertPlainText(text);
    pasted_.reset();
  } else if (source->hasText()) {
    insertPlainText(source->text());
  }
}

}  // namespace qtfront
