#include "ide/project/ProjectDrops.h"

#include <filesystem>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QObject>
#include <QUrl>
#include <QWidget>

namespace qm {

namespace {

std::vector<std::string> LocalFiles(const QMimeData* data) {
  std::vector<std::string> files;
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) continue;
    const std::string name = url.toLocalFile().toStdString();
    std::error_code error;
    if (std::filesystem::exists(name, error)) files.push_back(name);
  }
  return files;
}

class TFileDropFilter : public QObject {
public:
  TFileDropFilter(QWidget& widget, std::function<bool()> accepting, std::function<void(std::vector<std::string>)> drop)
      : QObject(&widget), accepting_(std::move(accepting)), drop_(std::move(drop)) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (accepting_() && !LocalFiles(drag->mimeData()).empty()) {
          drag->setDropAction(Qt::CopyAction);
          drag->accept();
        } else {
          drag->ignore();
        }
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        std::vector<std::string> files = LocalFiles(drop->mimeData());
        if (!accepting_() || files.empty()) {
          drop->ignore();
          return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        drop_(std::move(files));
        return true;
      }
      default:
        return QObject::eventFilter(watched, event);
    }
  }

private:
  std::function<bool()> accepting_;
  std::function<void(std::vector<std::string>)> drop_;
};

}  // namespace

void AcceptFileDrops(QWidget& widget, std::function<bool()> accepting,
                     std::function<void(std::vector<std::string>)> drop) {
  widget.setAcceptDrops(true);
  widget.installEventFilter(new TFileDropFilter(widget, std::move(accepting), std::move(drop)));
}

}  // namespace qm
