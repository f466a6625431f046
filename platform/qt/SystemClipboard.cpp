#include "platform/qt/SystemClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <string>

#include "platform/qt/Cp932.h"
#include "platform/qt/EditWidget.h"
#include "platform/model/Clipboard.h"

namespace qtfront {
namespace {

constexpr char kOwnMark[] = "application/x-kaimoji-copy";

// The exact bytes offered as Shift-JIS text, whatever the case of the name.
bool ShiftJisBytes(const QMimeData& data, std::string& bytes) {
  for (const QString& format : data.formats()) {
    if (format.compare(QLatin1String(kShiftJisMime), Qt::CaseInsensitive) != 0) continue;
    const QByteArray raw = data.data(format);
    const qsizetype nul = raw.indexOf('\0');
    bytes.assign(raw.constData(), static_cast<std::size_t>(nul < 0 ? raw.size() : nul));
    return true;
  }
  return false;
}

}  // namespace

SystemClipboard::SystemClipboard(Post post) : post_(std::move(post)) {
  connection_ = QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged,
                                 [this](){ DesktopChanged(); });
}

SystemClipboard::~SystemClipboard() { QObject::disconnect(connection_); }

bool SystemClipboard::IsOwn(const QMimeData* data) const {
  return data && serial_ != 0 && data->hasFormat(QLatin1String(kOwnMark)) &&
         data->data(QLatin1String(kOwnMark)) == QByteArray::number(serial_);
}

void SystemClipboard::DesktopChanged() {
  if (IsOwn(QGuiApplication::clipboard()->mimeData())) return;
  post_([this] { Import(); });
}

void SystemClipboard::Import() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (IsOwn(data)) return;
  importing_ = true;
  std::string bytes;
  if (data && ShiftJisBytes(*data, bytes)) {
    win::SetClipboardFromOutside(CF_TEXT, bytes);
  } else if (data && data->hasText()) {
    win::SetClipboardFromOutside(CF_TEXT, Cp932FromUnicode(data->text()));
  } else if (data && data->hasImage()) {
    win::SetClipboardFromOutside(CF_BITMAP, std::string_view("", 0));  // a picture: no bytes of ours
  } else {
    win::EmptyClipboardFromOutside();
  }
  importing_ = false;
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
