// The base of every pane that paints at any time: a widget that owns its backing image (its
// device context), hands each of its events to an owner's handler after its own handling,
// carries a caret, and shows the input method's composition text at the composition point.
#pragma once

#include <memory>
#include <vector>

#include <QFont>
#include <QImage>
#include <QInputMethodEvent>
#include <QRegion>
#include <QWidget>

#include "platform/gui/Caret.h"
#include "platform/gui/Cursors.h"
#include "platform/gui/LogFont.h"
#include "platform/gui/PaneHandler.h"

namespace qm {

class TPane : public QWidget {
public:
  explicit TPane(QWidget* parent = nullptr);
  ~TPane() override;

  // The handler stays its owner's; null detaches.
  void SetHandler(TPaneHandler* handler) { handler_ = handler; }
  TPaneHandler* Handler() const { return handler_; }

  // The device context. It is replaced when the pane is resized, so never keep a canvas over
  // it beyond one event.
  QImage& Image() { return image_; }
  // Marks a part to be drawn by the handler's PanePaint before it is next shown.
  void InvalidateRect(const QRect& rect);
  void InvalidateAll() { InvalidateRect(rect()); }
  const QRegion& InvalidRegion() const { return invalid_; }
  // Scrolls a part of the image and shows it; returns what nothing covered (to be drawn).
  QRegion ScrollImage(int dx, int dy, const QRect& scrollRect, const QRect& clipRect = QRect());

  TCaret& Caret() { return *caret_; }

  // The shape shown over the pane until the next change; crDefault is the arrow.
  void SetPointerShape(TCursor id);
  TCursor PointerShape() const { return pointerShape_; }

  // A press takes the mouse capture until every button is up (on by default).
  void SetCaptureOnPress(bool on) { captureOnPress_ = on; }

  // Input method: whether the pane takes composed text, where the composition text goes (a
  // point inside an area; without one the caret's place) and in which font.
  void SetInputMethodEnabled(bool enabled);
  void SetCompositionWindow(QPoint point, const QRect& area);
  void SetCompositionFont(const TLogFont& font);
  bool Composing() const { return composing_; }
  const QString& CompositionText() const { return preedit_; }

  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Tab and back-tab are keys of the pane, not focus moves.
  bool focusNextPrevChild(bool next) override;

private:
  template <class Call>
  void Tell(const char* what, Call&& call);
  void MousePress(QMouseEvent* event, bool doubleClick);
  void AskForCursor(QPoint client);
  QRect CompositionRect() const;
  void PaintComposition(QPainter& painter);

  TPaneHandler* handler_ = nullptr;
  QImage image_;
  QRegion invalid_;
  std::unique_ptr<TCaret> caret_;
  TCursor pointerShape_ = crDefault;
  bool captureOnPress_ = true;

  bool inputMethodEnabled_ = true;
  bool composing_ = false;
  QString preedit_;
  std::vector<QInputMethodEvent::Attribute> preeditAttributes_;
  bool hasCompositionWindow_ = false;
  QPoint compositionPoint_;
  QRect compositionArea_;
  QFont compositionFont_;
};

}  // namespace qm
