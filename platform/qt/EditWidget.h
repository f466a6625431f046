// The multi-line edit control on the screen. The model holds the bytes; the
// widget shows them as lossless edit text (Cp932.h) and keeps, for every
// character it shows, the bytes it stands for. What the user changes is
// reported as a change of the bytes (from, to, new bytes), so text that the
// user did not touch keeps its exact bytes.
//
// Copying from the widget puts the Unicode text and the exact bytes
// (text/plain;charset=Shift_JIS) on the clipboard; pasting prefers the bytes.
// Drops are left to the dialog: the widget never inserts a dropped file's URL.
//
// A middle click pastes the X selection where it clicks, as Qt's would, but
// with the text asked through `askSelection` (SystemClipboard::
// AskOtherProgramsSelection): the widget goes on answering while it waits,
// and pastes the text when it comes, at the clicked place.
#pragma once

#include <QPlainTextEdit>
#include <QTextCursor>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qtfront {

inline constexpr char kShiftJisMime[] = "text/plain;charset=Shift_JIS";

class EditWidget : public QPlainTextEdit {
 public:
  // The bytes before the change, and the change: [from, to) became `bytes`.
  using EditReport =
      std::function<void(const std::string& before, std::size_t from, std::size_t to, const std::string& bytes)>;

  // Asks for the X selection's bytes, to be pasted when they come (never when
  // they are nothing); false when Qt is to paste its own selection instead.
  using SelectionAsk = std::function<bool(std::function<void(const std::optional<std::string>&)>)>;

  EditWidget(EditReport report, SelectionAsk askSelection, QWidget* parent);

  // Shows the model's bytes, unless they are what is shown already; true when
  // the widget was updated.
  bool ShowBytes(const std::string& bytes);
  // Selects bytes [start, end) with the caret at `caret`; scrolls the caret
  // into view only when asked.
  void ShowSelection(std::size_t start, std::size_t end, std::size_t caret, bool scroll);
  // Pastes bytes as if they came from the clipboard, for text that Qt's
  // clipboard is not to be asked for (SystemClipboard::OtherProgramsText).
  void PasteBytes(const std::string& bytes);

  // A read-only box keeps the caret and the keys that move it and select
  // (arrows, Home, End, Page Up/Down, with Ctrl and Shift), as the
  // system's read-only edit control does; only typing is refused.
  void SetReadOnly(bool readOnly);

  const std::string& Bytes() const { return bytes_; }
  // How often the whole text was replaced (once per redraw).
  int TextUpdates() const { return textUpdates_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  QMimeData* createMimeDataFromSelection() const override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  void OnContentsChanged();
  bool TakePastedBytes(const QString& now, qsizetype first, qsizetype end, std::size_t from, std::string& bytes,
                       std::vector<std::size_t>& starts);
  int PositionOfByte(std::size_t offset) const;
  bool AskSelectionFor(const QPoint& clicked);
  void PasteSelection(QTextCursor at, int textUpdates, const std::optional<std::string>& bytes);

  // The bytes being pasted, so that the change they make keeps them.
  struct Pasted {
    std::string bytes;
    QString text;  // as the document holds it
    std::vector<std::size_t> starts;
    qsizetype at = 0;  // where the text goes in
  };

  EditReport report_;
  SelectionAsk askSelection_;
  std::optional<Pasted> pasted_;
  std::string bytes_;
  std::vector<std::size_t> starts_{0};  // byte offset of each shown unit, then the end
  QString shown_;
  bool showing_ = false;
  int textUpdates_ = 0;
};

}  // namespace qtfront
