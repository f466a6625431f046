#include "platform/qt/SaveAsDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>

#include "platform/qt/Cp932.h"

namespace qtfront {
namespace {

// A settings folder that cannot exist (a path below /dev/null): what Qt's
// file dialog reads from there is nothing, and what it writes goes nowhere.
void KeepNoSettings() {
  static const bool done = [] {
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
      for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
        QSettings::setPath(format, scope, QStringLiteral("/dev/null/kaimoji-keeps-no-settings"));
      }
    }
    return true;
  }();
  (void)done;
}

// "*.*" means every file, as on the system the filters were written for.
QString QtPattern(const std::string& pattern) {
  QString qt = QString::fromLatin1(pattern.c_str()).replace(QLatin1Char(';'), QLatin1Char(' '));
  return qt.split(QLatin1Char(' ')).contains(QStringLiteral("*.*")) ? QStringLiteral("*") : qt;
}

}  // namespace

SaveAsDialog::SaveAsDialog(const win::SaveAsState& state, QWidget* owner, Chosen chosen)
    // Qt's dialog reads its settings while it is built, so they go first.
    : QFileDialog((KeepNoSettings(), owner)), chosen_(std::move(chosen)) {
  setWindowModality(Qt::ApplicationModal);
  setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite | QFileDialog::HideNameFilterDetails);
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
  setFilter(filter() & ~QDir::CaseSensitive);
  QStringList filters;
  for (const win::FileFilter& f : state.filters) {
    filters << ReadableText(f.description) + QStringLiteral(" (") + QtPattern(f.pattern) + QLatin1Char(')');
  }
  setNameFilters(filters);
  if (state.filterIndex >= 1 && state.filterIndex <= filters.size()) selectNameFilter(filters[state.filterIndex - 1]);
  if (!state.initialName.empty()) selectFile(QFile::decodeName(QByteArray::fromStdString(state.initialName)));
  connect(this, &QDialog::finished, this, &SaveAsDialog::Finished);
}

// Qt's own reading of the typed name stands, except where quotes would make
// it a list: then the name is taken as it stands (relative to the folder
// shown), and a folder is opened as Qt opens one.
void SaveAsDialog::accept() {
  auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  typed_.reset();
  if (!edit || !edit->text().contains(QLatin1Char('"'))) {
    QFileDialog::accept();
    return;
  }
  const QString path = QDir::cleanPath(directory().absoluteFilePath(edit->text()));
  if (QFileInfo(path).isDir()) {
    setDirectory(path);
    edit->clear();
    return;
  }
  typed_ = path;
  done(QDialog::Accepted);
}

void SaveAsDialog::Finished(int result) {
  const QStringList files = selectedFiles();
  if (result != QDialog::Accepted || (!typed_ && files.isEmpty())) {
    chosen_(std::nullopt);
    return;
  }
  chosen_(QFile::encodeName(typed_ ? *typed_ : files.first()).toStdString());
}

}  // namespace qtfront
