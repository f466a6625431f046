/*
 * Translates a model message box into a QMessageBox, and the ways of leaving it back into an
 * answer number. Two tables map icons and buttons; the button table is read in both directions.
 * Clicks come through buttonClicked, Esc and the close box through an event filter, and both end
 * in the same callback. The box is returned without being shown, which is left to the caller.
 */
#include "platform/qt/ModalBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>

#include "platform/qt/Cp932.h"
#include "platform/qt/FocusRectangle.h"
#include "platform/api/WinApi.h"

namespace qtfront {
namespace {

struct IconOfType {
  UINT type;
  QMessageBox::Icon icon;
};
constexpr IconOfType kIcons[] = {
    {MB_ICONHAND, QMessageBox::Critical},
    {MB_ICONQUESTION, QMessageBox::Question},
    {MB_ICONEXCLAMATION, QMessageBox::Warning},
    {MB_ICONASTERISK, QMessageBox::Information},
};

struct ButtonOfAnswer {
  int answer;
  QMessageBox::StandardButton button;
};
constexpr ButtonOfAnswer kButtons[] = {
    {IDOK, QMessageBox::Ok},
    {IDCANCEL, QMessageBox::Cancel},
    {IDYES, QMessageBox::Yes},
    {IDNO, QMessageBox::No},
};

QMessageBox::StandardButton ButtonOf(int answer) {
  for (const ButtonOfAnswer& b : kButtons) {
    if (b.answer == answer) return b.button;
  }
  return QMessageBox::NoButton;
}

int AnswerOf(QMessageBox::StandardButton button) {
  for (const ButtonOfAnswer& b : kButtons) {
    if (b.button == button) return b.answer;
  }
  return 0;
}

// Esc and the close box give what the model's box gives for Esc (nothing for
// a box without such an answer), not what Qt would guess.
class EscapeFilter : public QObject {
 public:
  EscapeFilter(int answer, std::function<void(int)> answered, QObject* parent)
      : QObject(parent), answer_(answer), answered_(std::move(answered)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const bool escape = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    if (!escape && event->type() != QEvent::Close) return false;
    event->ignore();
    // With an answer of 0 nothing is reported, yet the event is still swallowed, so the box stays
    // open.
    if (answer_ != 0) answered_(answer_);
    return true;
  }

 private:
  int answer_;
  std::function<void(int)> answered_;
};

}  // namespace

QString BoxText(const std::string& bytes, const std::vector<std::string>& paths) {
  QString text;
  std::size_t done = 0;
  while (done < bytes.size()) {
    std::size_t at = std::string::npos;
    const std::string* found = nullptr;
    for (const std::string& path : paths) {
      // An empty path would match at once with length zero, and `done` would never advance.
      const std::size_t p = path.empty() ? std::string::npos : bytes.find(path, done);
      // The earliest match wins, and of several at one place the longest: with "/a" and "/a/b"
      // among the paths, "x /a/b" gives "x " and then the whole "/a/b", not "/a" followed by "/b".
      if (p < at || (p == at && found && path.size() > found->size())) at = p, found = &path;
    }
    text += ReadableText(std::string_view(bytes).substr(done, at == std::string::npos ? std::string::npos : at - done));
    if (!found) break;
    text += QFile::decodeName(QByteArray(found->data(), static_cast<qsizetype>(found->size())));
    done = at + found->size();
  }
  return text;
}

QMessageBox* MakeMessageBox(const win::MessageBoxState& box, QWidget* owner, const QWidget* look,
                            const std::vector<std::string>& paths, std::function<void(int answer)> answered) {
  auto* q = new QMessageBox(owner);
  if (look) {
    q->setFont(look->font());
    q->setPalette(look->palette());
  }
  q->setWindowModality(Qt::ApplicationModal);
  q->setWindowTitle(ReadableText(box.caption));
  q->setTextFormat(Qt::PlainText);
  q->setText(BoxText(box.text, paths));
  q->setIcon(QMessageBox::NoIcon);
  for (const IconOfType& i : kIcons) {
    // The icon field holds a number, not flags: MB_ICONEXCLAMATION (0x30) contains the bits of
    // both MB_ICONHAND (0x10) and MB_ICONQUESTION (0x20), so the masked value is compared whole.
    if ((box.type & MB_ICONMASK) == i.type) q->setIcon(i.icon);
  }
  QMessageBox::StandardButtons buttons;
  for (const ButtonOfAnswer& b : kButtons) {
    if (win::BoxOffers(box.type, b.answer)) buttons |= b.button;
  }
  q->setStandardButtons(buttons);
  // The buttons exist only once setStandardButtons() has made them, so their styling and the
  // choice of the default come after it.
  for (QAbstractButton* button : q->buttons()) {
    button->setIcon(QIcon());
    if (auto* push = qobject_cast<QPushButton*>(button)) ShowFocusRectangle(push);
  }
  if (const int enter = win::BoxEnterAnswer(box.type)) q->setDefaultButton(ButtonOf(enter));
  // The filter is a child of the box, so it is deleted along with it.
  q->installEventFilter(new EscapeFilter(win::BoxEscapeAnswer(box.type), answered, q));
  QObject::connect(q, &QMessageBox::buttonClicked, q, [q, answered](QAbstractButton* button) {
    answered(AnswerOf(q->standardButton(button)));
  });
  return q;
}

}  // namespace qtfront
