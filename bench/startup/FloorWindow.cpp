// The floor of the start-up bench: the least a Qt program does to map a window, one empty
// QWidget with a title.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral(QM_FLOOR_TITLE));
  window.resize(640, 480);
  window.show();
  return application.exec();
}
