#include "platform/qt/SystemClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/api/WinApi.h"
#include "platform/model/Clipboard.h"
#include "platform/qt/Cp932.h"
#include "platform/qt/EditWidget.h"
#include "platform/qt/XClipboard.h"

namespace qtfront {
namespace {

constexpr char kOwnMark[] = "application/x-kaimoji-copy";

// The X forms of text, in the order they are preferred, and what their bytes are.
enum class Coding { kShiftJis, kUtf8, kLatin1, kByType };
struct TextForm {
  const char* target;
  Coding coding;
};
constexpr TextForm kTextForms[] = {
    {kShiftJisMime, Coding::kShiftJis},     {"UTF8_STRING", Coding::kUtf8}, {"text/plain;charset=utf-8", Coding::kUtf8},
    {"STRING", Coding::kLatin1},            {"TEXT", Coding::kByType},      {"text/plain", Coding::kUtf8},
};

bool SameName(const std::string& a, const char* b) {
  return QString::fromStdString(a).compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

const TextForm* FormOf(const std::string& target) {
  for (const TextForm& form : kTextForms) {
    if (SameName(target, form.target)) return &form;
  }
  return nullptr;
}

// The text form the owner offers that is preferred, with its target's name
// as offered; null when it offers no text.
const TextForm* BestTextForm(const XClipboard::Targets& targets, std::string& chosen) {
  const TextForm* best = nullptr;
  for (const std::string& target : targets) {
    const TextForm* form = FormOf(target);
    if (form && (!best || form < best)) best = form, chosen = target;
  }
  return best;
}

bool IsPicture(const std::string& target) {
  return target.rfind("image/", 0) == 0 || target == "PIXMAP" || target == "BITMAP";
}

// The text ends at its first NUL, whatever form it came in.
std::string_view UpToNul(std::string_view bytes) { return bytes.substr(0, bytes.find('\0')); }

QString UpToNul(QString text) {
  const qsizetype nul = text.indexOf(QChar(0));
  if (nul >= 0) text.truncate(nul);
  return text;
}

std::string TextBytes(const TextForm& form, const XClipboard::Data& data) {
  const std::string_view bytes = UpToNul(data.bytes);
  const auto size = static_cast<qsizetype>(bytes.size());
  Coding coding = form.coding;
  if (coding == Coding::kByType) coding = data.type == "STRING" ? Coding::kLatin1 : Coding::kUtf8;
  switch (coding) {
    case Coding::kShiftJis: return std::string(bytes);
    case Coding::kLatin1: return Cp932FromUnicode(QString::fromLatin1(bytes.data(), size));
    default: return Cp932FromUnicode(QString::fromUtf8(bytes.data(), size));
  }
}

// The exact bytes offered as Shift-JIS text, whatever the case of the name.
bool ShiftJisBytes(const QMimeData& data, std::string& bytes) {
  for (const QString& format : data.formats()) {
    if (format.compare(QLatin1String(kShiftJisMime), Qt::CaseInsensitive) != 0) continue;
    const QByteArray raw = data.data(format);
    bytes = UpToNul(std::string_view(raw.constData(), static_cast<std::size_t>(raw.size())));
    return true;
  }
  return false;
}

}  // namespace

SystemClipboard::SystemClipboard(Post post) : post_(std::move(post)) {
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    x_ = XClipboard::Open(XClipboard::Selection::kClipboard);
    selection_ = XClipboard::Open(XClipboard::Selection::kPrimary);
  }
  connection_ = QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged,
                                 [this](){ DesktopChanged(); });
}

SystemClipboard::~SystemClipboard() {
  QObject::disconnect(connection_);
  LetGo();
}

// Qt, as it tears down, offers what it still holds to a clipboard manager and
// waits five seconds for one that does not answer, also when it holds only
// a selection in the text (PRIMARY), which no manager keeps. So the copy is
// offered here, for kHandOverTime, and Qt is left holding nothing.
void SystemClipboard::LetGo() {
  if (!x_) return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  const auto deadline = std::chrono::steady_clock::now() + XClipboard::kHandOverTime;
  if (clipboard->ownsClipboard() && x_->HandOver(deadline)) {
    // The manager took it; Qt hears so on its own connection.
    while (clipboard->ownsClipboard() && std::chrono::steady_clock::now() < deadline) {
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  if (clipboard->ownsClipboard()) clipboard->clear(QClipboard::Clipboard);
  if (clipboard->ownsSelection()) clipboard->clear(QClipboard::Selection);
}

bool SystemClipboard::IsOwn(const QMimeData* data) const {
  return data && serial_ != 0 && data->hasFormat(QLatin1String(kOwnMark)) &&
         data->data(QLatin1String(kOwnMark)) == QByteArray::number(serial_);
}

// Qt holds what this process copied; anything else on X is asked of its owner.
bool SystemClipboard::OtherProgramOwnsX() const { return x_ && !QGuiApplication::clipboard()->ownsClipboard(); }

void SystemClipboard::DesktopChanged() {
  if (OtherProgramOwnsX()) {
    x_->AskTargets([this](const XClipboard::Targets& targets) { post_([this, targets] { TakeTargets(targets); }); });
    return;
  }
  if (IsOwn(QGuiApplication::clipboard()->mimeData())) return;
  post_([this] { ImportFromQt(); });
}

void SystemClipboard::Import() {
  if (OtherProgramOwnsX()) {
    TakeTargets(x_->TargetsNow());
  } else {
    ImportFromQt();
  }
}

void SystemClipboard::ImportFromQt() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (IsOwn(data)) return;
  importing_ = true;
  std::string bytes;
  if (data && ShiftJisBytes(*data, bytes)) {
    win::SetClipboardFromOutside(CF_TEXT, bytes);
  } else if (data && data->hasText()) {
    win::SetClipboardFromOutside(CF_TEXT, Cp932FromUnicode(UpToNul(data->text())));
  } else if (data && data->hasImage()) {
    win::SetClipboardFromOutside(CF_BITMAP, std::string_view("", 0));  // a picture: no bytes of ours
  } else {
    win::EmptyClipboardFromOutside();
  }
  importing_ = false;
}

// The owner's offer as the model's clipboard: the text it prefers as a
// promise, else a picture, else nothing (also when it did not answer).
void SystemClipboard::TakeTargets(const std::vector<std::string>& targets) {
  const TextForm* best = BestTextForm(targets, textTarget_);
  const bool picture = std::any_of(targets.begin(), targets.end(), IsPicture);
  importing_ = true;
  if (best) {
    win::PromiseClipboardFromOutside(CF_TEXT);
  } else if (picture) {
    win::SetClipboardFromOutside(CF_BITMAP, std::string_view("", 0));
  } else {
    win::EmptyClipboardFromOutside();
  }
  importing_ = false;
}

std::optional<std::string> SystemClipboard::Render(UINT format) {
  const TextForm* form = FormOf(textTarget_);
  if (format != CF_TEXT || !x_ || !form) return std::nullopt;
  const std::optional<XClipboard::Data> data = x_->Fetch(textTarget_);
  if (!data) return std::nullopt;
  return TextBytes(*form, *data);
}

std::optional<std::string> SystemClipboard::OtherProgramsText() {
  if (!OtherProgramOwnsX()) return std::nullopt;
  std::string bytes;
  if (OpenClipboard(nullptr)) {
    if (GetClipboardData(CF_TEXT)) bytes = win::ClipboardBytes(CF_TEXT);
    CloseClipboard();
  }
  return bytes;
}

// The same two steps as the clipboard's text (its forms, then the preferred
// one's bytes), each asked without waiting.
bool SystemClipboard::AskOtherProgramsSelection(std::function<void(const std::optional<std::string>&)> answered) {
  if (!selection_ || QGuiApplication::clipboard()->ownsSelection()) return false;
  selection_->AskTargets([this, answered](const XClipboard::Targets& targets) {
    std::string target;
    const TextForm* form = BestTextForm(targets, target);
    if (!form) return answered(std::nullopt);
    selection_->Ask(target, [form, answered](const std::optional<XClipboard::Data>& data) {
      answered(data ? std::optional<std::string>(TextBytes(*form, *data)) : std::nullopt);
    });
  });
  return true;
}

void SystemClipboard::Export() {
  if (importing_) return;
  auto* data = new QMimeData;
  data->setData(QLatin1String(kOwnMark), QByteArray::number(++serial_));
  if (IsClipboardFormatAvailable(CF_TEXT)) {
    const std::string bytes = win::ClipboardBytes(CF_TEXT);
    data->setText(ReadableText(bytes));
    data->setData(QLatin1String(kShiftJisMime), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  }
  QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace qtfront
