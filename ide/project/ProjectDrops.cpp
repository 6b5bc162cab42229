// The project window's file drops, through the program's file drop target.
#include "ide/project/ProjectDrops.h"

#include <memory>

#include <QObject>
#include <QWidget>

#include "platform/gui/DragDrop.h"
#include "ui/FileDropTarget.h"

namespace qm {

namespace {

// Binds the target's events to the window's functions; lives as long as the widget.
class TFileDropSink : public QObject, public TObject {
public:
  TFileDropSink(QWidget& widget, std::function<bool()> accepting, std::function<void(std::vector<std::string>)> drop)
      : QObject(&widget), accepting_(std::move(accepting)), drop_(std::move(drop)),
        target_(std::make_shared<TFileDropTarget>()) {
    target_->OnQueryDrop = TFileDropTarget::TQueryDropEvent::Of<&TFileDropSink::QueryDrop>(this);
    target_->OnDropFiles = TFileDropTarget::TDropFilesEvent::Of<&TFileDropSink::FilesDropped>(this);
    RegisterDragDrop(&widget, target_);
  }

private:
  void QueryDrop(TObject* /*sender*/, bool& accept) { accept = accepting_(); }
  // The source waits for the drop to end: the files are taken once it has, so that a question
  // the window asks (save the open project?) never runs inside the drag.
  void FilesDropped(TObject* /*sender*/, const std::vector<std::string>& files) {
    if (files.empty()) return;
    QMetaObject::invokeMethod(this, [this, files] { drop_(files); }, Qt::QueuedConnection);
  }

  std::function<bool()> accepting_;
  std::function<void(std::vector<std::string>)> drop_;
  std::shared_ptr<TFileDropTarget> target_;
};

}  // namespace

void AcceptFileDrops(QWidget& widget, std::function<bool()> accepting,
                     std::function<void(std::vector<std::string>)> drop) {
  new TFileDropSink(widget, std::move(accepting), std::move(drop));
}

}  // namespace qm
