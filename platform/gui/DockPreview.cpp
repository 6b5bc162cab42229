// The dock preview window.
#include "platform/gui/DockPreview.h"

#include <QBitmap>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include "platform/gui/Compositing.h"

namespace qm {

namespace {

constexpr int kDockedFrame = 3;
constexpr int kFloatingFrame = 2;
// The hatch of a patterned splitter line: a checkerboard of single pixels.
constexpr Qt::BrushStyle kHatch = Qt::Dense4Pattern;

class TPreviewWindow : public QWidget {
public:
  TPreviewWindow()
      : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                             Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                             Qt::X11BypassWindowManagerHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("DockPreview"));
    translucent_ = HasCompositingManager();
    if (translucent_) setAttribute(Qt::WA_TranslucentBackground);
  }

  // frame 0: a bar, solid or hatched.
  void Place(QRect rect, int frame, bool floating, bool hatched) {
    frame_ = frame;
    floating_ = floating;
    hatched_ = frame == 0 && hatched;
    setGeometry(rect);
    if (hatched_ && !translucent_) {
      // Only the hatch's pixels are part of the window: the screen shows between them.
      QBitmap hatch(rect.size());
      hatch.fill(Qt::color0);
      QPainter painter(&hatch);
      painter.fillRect(QRect(QPoint(0, 0), rect.size()), QBrush(Qt::color1, kHatch));
      painter.end();
      setMask(hatch);
    } else if (frame_ == 0) {
      clearMask();
    } else if (!translucent_) {
      // Only the frame is part of the window: the rest of the rectangle stays the screen's.
      const QRect whole(QPoint(0, 0), rect.size());
      setMask(QRegion(whole).subtracted(QRegion(whole.adjusted(frame_, frame_, -frame_, -frame_))));
    }
    update();
  }

protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    const QRect whole = rect();
    const QColor frame = palette().color(QPalette::Highlight);
    if (hatched_) {
      painter.fillRect(whole, QBrush(palette().color(QPalette::Dark), kHatch));
      return;
    }
    if (frame_ == 0) {
      painter.fillRect(whole, frame);
      return;
    }
    if (translucent_) {
      QColor fill = frame;
      fill.setAlpha(floating_ ? 40 : 70);
      painter.fillRect(whole, fill);
    }
    painter.fillRect(QRect(whole.left(), whole.top(), whole.width(), frame_), frame);
    painter.fillRect(QRect(whole.left(), whole.bottom() - frame_ + 1, whole.width(), frame_), frame);
    painter.fillRect(QRect(whole.left(), whole.top(), frame_, whole.height()), frame);
    painter.fillRect(QRect(whole.right() - frame_ + 1, whole.top(), frame_, whole.height()), frame);
  }

private:
  bool translucent_ = false;
  bool floating_ = false;
  bool hatched_ = false;
  int frame_ = kDockedFrame;
};

// Made once and kept for the life of the program (a plain pointer, so that the window stays
// reachable to the end); cleared if the application takes it down first.
TPreviewWindow* preview = nullptr;

TPreviewWindow* Preview(bool make) {
  if (!preview && make) {
    preview = new TPreviewWindow;
    QObject::connect(preview, &QObject::destroyed, [] { preview = nullptr; });
  }
  return preview;
}

}  // namespace

namespace {

void ShowPreview(QRect screenRect, int frame, bool floating, bool hatched = false) {
  if (screenRect.width() <= 0 || screenRect.height() <= 0) {
    TDockPreview::Hide();
    return;
  }
  TPreviewWindow* window = Preview(true);
  window->Place(screenRect, frame, floating, hatched);
  if (!window->isVisible()) window->show();
  window->raise();
}

}  // namespace

void TDockPreview::Show(QRect screenRect, bool floating) {
  ShowPreview(screenRect, floating ? kFloatingFrame : kDockedFrame, floating);
}

void TDockPreview::ShowBar(QRect screenRect, bool hatched) { ShowPreview(screenRect, 0, false, hatched); }

void TDockPreview::Hide() {
  if (TPreviewWindow* shown = Preview(false)) shown->hide();
}

QWidget* TDockPreview::Window() { return Preview(false); }

QRect TDockPreview::ShownRect() {
  TPreviewWindow* shown = Preview(false);
  return shown && shown->isVisible() ? shown->geometry() : QRect();
}

}  // namespace qm
