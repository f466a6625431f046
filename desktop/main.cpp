// kaimoji: the program in a real window, on the Qt front end.
#include <QApplication>

#include "app/CTheApp.h"
#include "platform/qt/QtFrontEnd.h"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("kaimoji"));
  qtfront::QtFrontEnd frontEnd;
  return KaimojiMain();
}
