#include <QApplication>
#include <QIcon>

#include "editor/shell/placeholder_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tilwick"));
  QApplication::setOrganizationName(QStringLiteral("Tilwick"));
  QApplication::setDesktopFileName(QStringLiteral("tilwick"));
  QIcon icon;
  for (int size : {32, 128, 256}) icon.addFile(QStringLiteral(":/icons/tilwick-%1.png").arg(size), QSize(size, size));
  QApplication::setWindowIcon(icon);
  tw::editor::PlaceholderWindow window;
  window.show();
  return app.exec();
}
