// A window that drags the files named on its command line as a URI list when pressed: the
// scenarios drive it with X events to drop files on the IDE from another program. It prints
// "dropped" or "refused" when the drag ends.
#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <cstdio>

namespace {

class TUriDragSource final : public QLabel {
 public:
  explicit TUriDragSource(QList<QUrl> urls) : QLabel(QStringLiteral("drag me")), urls_(std::move(urls)) {
    setAlignment(Qt::AlignCenter);
    setWindowTitle(QStringLiteral("uri-drag-source"));
    resize(160, 80);
  }

 protected:
  // The drag starts at once on the press: the scenario then moves the pointer to the target.
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    auto* data = new QMimeData();
    data->setUrls(urls_);
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    const Qt::DropAction action = drag->exec(Qt::CopyAction);
    std::printf("%s\n", action == Qt::IgnoreAction ? "refused" : "dropped");
    std::fflush(stdout);
  }

 private:
  QList<QUrl> urls_;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QList<QUrl> urls;
  for (int i = 1; i < argc; ++i) urls.append(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[i])));
  if (urls.isEmpty()) {
    std::fprintf(stderr, "usage: uri_drag_source FILE...\n");
    return 2;
  }
  TUriDragSource window(urls);
  window.show();
  return application.exec();
}
