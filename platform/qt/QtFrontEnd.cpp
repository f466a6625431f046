#include "platform/qt/QtFrontEnd.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <optional>

#include "platform/qt/EditMenu.h"
#include "platform/qt/EditWidget.h"
#include "platform/qt/ModalBoxes.h"
#include "platform/qt/SaveAsDialog.h"
#include "platform/model/Focus.h"
#include "platform/model/Icon.h"
#include "platform/model/Input.h"
#include "platform/api/WinApi.h"
#include "platform/model/Screen.h"
#include "platform/model/Window.h"

namespace qtfront {
namespace {

constexpr std::size_t kRememberedPaths = 16;

struct DialogKey {
  UINT vk = 0;
  UINT modifiers = 0;
};

// The keys that belong to the dialog manager: Tab, Enter (Ctrl+Enter is the
// edit box's line break), Esc, Alt+F4 and Alt with a letter or digit.
std::optional<DialogKey> DialogKeyOf(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers();
  const bool alt = mods & Qt::AltModifier;
  const bool ctrl = mods & Qt::ControlModifier;
  const int key = event.key();
  if (ctrl) return std::nullopt;
  if (key == Qt::Key_Tab) return DialogKey{VK_TAB, 0};
  if (key == Qt::Key_Backtab) return DialogKey{VK_TAB, MOD_SHIFT};
  if (key == Qt::Key_Return || key == Qt::Key_Enter) return DialogKey{VK_RETURN, 0};
  if (key == Qt::Key_Escape) return DialogKey{VK_ESCAPE, 0};
  if (alt && key == Qt::Key_F4) return DialogKey{VK_F4, MOD_ALT};
  if (alt && ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))) {
    return DialogKey{static_cast<UINT>(key), MOD_ALT};
  }
  return std::nullopt;
}

}  // namespace

// Keys for the model's dialogs go to its dialog manager, before Qt's focus
// chain or mnemonic shortcuts see them.
class QtFrontEnd::KeyFilter : public QObject {
 public:
  explicit KeyFilter(QtFrontEnd& frontEnd) : frontEnd_(frontEnd) {}

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() == QEvent::ContextMenu) return MenuWithoutAskingQt(target, static_cast<QContextMenuEvent*>(event));
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
    if (PastedFromOtherProgram(target, static_cast<QKeyEvent*>(event))) return true;
    const auto* widget = qobject_cast<QWidget*>(target);
    const HWND dialog = widget ? frontEnd_.views_.DialogOf(widget) : nullptr;
    const auto key = dialog ? DialogKeyOf(*static_cast<QKeyEvent*>(event)) : std::nullopt;
    if (!key) return false;
    event->accept();
    if (event->type() == QEvent::ShortcutOverride) return true;  // a key press, not a shortcut
    frontEnd_.Post([dialog, key = *key] {
      if (!IsWindow(dialog)) return;
      if (GetActiveWindow() != dialog) SetActiveWindow(dialog);
      win::PressKey(key.vk, key.modifiers);
    });
    return true;
  }

 private:
  // Pasting into an edit box while another X program holds the clipboard
  // takes the text as the model holds it: Qt's clipboard would wait seconds
  // on an owner that does not answer.
  bool PastedFromOtherProgram(QObject* target, QKeyEvent* event) {
    auto* edit = dynamic_cast<EditWidget*>(target);
    if (!edit || !event->matches(QKeySequence::Paste)) return false;
    if (event->type() == QEvent::ShortcutOverride) {
      if (!frontEnd_.clipboard_.OtherProgramOwnsX()) return false;
      event->accept();  // a key press, not a shortcut
      return true;
    }
    const std::optional<std::string> bytes = frontEnd_.clipboard_.OtherProgramsText();
    if (!bytes) return false;
    edit->PasteBytes(*bytes);
    return true;
  }

  // The edit box's context menu (the event comes to its viewport), likewise.
  bool MenuWithoutAskingQt(QObject* target, QContextMenuEvent* event) {
    auto* edit = target ? dynamic_cast<EditWidget*>(target->parent()) : nullptr;
    if (!edit || !frontEnd_.clipboard_.OtherProgramOwnsX()) return false;
    ShowEditMenu(*edit, event->globalPos(), [this] { return frontEnd_.clipboard_.OtherProgramsText().value_or(""); });
    return true;
  }

  QtFrontEnd& frontEnd_;
};

QtFrontEnd::QtFrontEnd()
    : views_([this](std::function<void()> act) { Post(std::move(act)); },
             [this](const std::vector<std::string>& paths) { RememberPaths(paths); },
             [this](std::function<void(const std::optional<std::string>&)> answered) {
               return clipboard_.AskOtherProgramsSelection(std::move(answered));
             }),
      clipboard_([this](std::function<void()> act) { Post(std::move(act)); }),
      keyFilter_(std::make_unique<KeyFilter>(*this)) {
  const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
  win::SetScreenSize({screen.width(), screen.height()});
  QApplication::instance()->installEventFilter(keyFilter_.get());
  clipboard_.Import();
  win::SetFrontEnd(this);
}

QtFrontEnd::~QtFrontEnd() {
  win::SetFrontEnd(nullptr);
  QApplication::instance()->removeEventFilter(keyFilter_.get());
  for (auto& [state, box] : boxes_) delete box;
  delete saveAs_;
}

void QtFrontEnd::Post(std::function<void()> act) { acts_.push_back(std::move(act)); }

void QtFrontEnd::Close() { closed_ = true; }

void QtFrontEnd::WaitForInput() {
  for (;;) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (closed_) throw win::FrontEndClosed{};
    if (!acts_.empty()) {
      const std::function<void()> act = std::move(acts_.front());
      acts_.pop_front();
      act();
      return;
    }
    ShowModelState();
    if (idleHook_) {
      idleHook_();
      if (!acts_.empty() || closed_) continue;
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

// The widgets as the model's windows now are, and the focus and the active
// window where the model last moved them.
void QtFrontEnd::ShowModelState() {
  views_.Show(acts_.empty());
  if (const HWND active = GetActiveWindow(); active != shownActive_) {
    shownActive_ = active;
    if (QWidget* widget = views_.WidgetOf(active)) {
      widget->raise();
      widget->activateWindow();
    }
  }
  if (const HWND focus = GetFocus(); focus != shownFocus_) {
    shownFocus_ = focus;
    if (QWidget* widget = views_.WidgetOf(focus)) widget->setFocus(Qt::OtherFocusReason);
  }
}

void QtFrontEnd::WindowDestroyed(HWND hwnd) {
  views_.Forget(hwnd);
  if (shownFocus_ == hwnd) shownFocus_ = nullptr;
  if (shownActive_ == hwnd) shownActive_ = nullptr;
}

// The minimised window shows its icon: the desktop draws the window icon.
void QtFrontEnd::DrawIcon(HWND hwnd, int, int, HICON icon) { views_.SetIcon(hwnd, win::IconIdOf(icon)); }

void QtFrontEnd::MessageBoxOpened(const win::MessageBoxState& box) {
  views_.Show(false);
  QWidget* owner = views_.WidgetOf(box.owner);
  const QWidget* look = owner ? owner->window() : views_.WidgetOf(GetActiveWindow());
  QMessageBox* q = MakeMessageBox(box, owner, look, recentPaths_, [this](int answer) {
    Post([answer] { win::AnswerMessageBox(answer); });
  });
  boxes_[&box] = q;
  boxOrder_.push_back(&box);
  q->show();
}

void QtFrontEnd::MessageBoxClosed(const win::MessageBoxState& box) {
  const auto it = boxes_.find(&box);
  if (it == boxes_.end()) return;
  delete it->second;
  boxes_.erase(it);
  std::erase(boxOrder_, &box);
}

QMessageBox* QtFrontEnd::OpenMessageBox() const { return boxOrder_.empty() ? nullptr : boxes_.at(boxOrder_.back()); }

// Opened again after "No" to the overwrite question, for another name.
void QtFrontEnd::SaveAsOpened(const win::SaveAsState& dialog) {
  views_.Show(false);
  delete saveAs_;
  saveAs_ = new SaveAsDialog(dialog, views_.WidgetOf(dialog.owner), [this](std::optional<std::string> chosen) {
    if (chosen) RememberPaths({*chosen});
    Post([chosen] { win::AnswerSaveAs(chosen); });
  });
  saveAs_->open();
}

void QtFrontEnd::SaveAsClosed(const win::SaveAsState&) {
  delete saveAs_;
  saveAs_ = nullptr;
}

void QtFrontEnd::Beep(UINT) { QApplication::beep(); }

void QtFrontEnd::ClipboardChanged() { clipboard_.Export(); }

std::optional<std::string> QtFrontEnd::RenderForOtherProgram(UINT format) { return clipboard_.Render(format); }

void QtFrontEnd::RememberPaths(const std::vector<std::string>& paths) {
  recentPaths_.insert(recentPaths_.begin(), paths.begin(), paths.end());
  if (recentPaths_.size() > kRememberedPaths) recentPaths_.resize(kRememberedPaths);
}

}  // namespace qtfront
