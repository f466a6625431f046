// Build tool: writes an XPM picture as PNG (icon 2 for the desktop entry).
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: icon_png INPUT.xpm OUTPUT.png\n");
    return 2;
  }
  const QImage image(QString::fromLocal8Bit(argv[1]), "XPM");
  if (image.isNull() || !image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "icon_png: cannot convert %s to %s\n", argv[1], argv[2]);
    return 1;
  }
  return 0;
}
