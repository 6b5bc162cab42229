// The base of every pane that paints at any time.
#include "platform/gui/Pane.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextCharFormat>
#include <QWheelEvent>

#include <cstdio>

#include "platform/gui/Canvas.h"
#include "platform/gui/MouseCapture.h"

namespace qm {

namespace {

// Shows an off-screen image and turns Qt's widget events into calls on one handler. Areas due for
// drawing collect in invalid_; a paint event first has the handler draw them into the image, then
// copies the exposed part to the screen. Text still being composed by an input method is painted
// over that copy and never enters the image. Calls to the handler go through Tell, which does
// nothing without a handler and stops exceptions from reaching Qt.
TMouseInput InputOf(const QMouseEvent& event, bool doubleClick = false) {
  TMouseInput input;
  input.Point = event.position().toPoint();
  input.KeyState = MouseKeyState(event.buttons(), event.modifiers());
  input.Modifiers = event.modifiers();
  input.Button = event.button();
  input.DoubleClick = doubleClick;
  return input;
}

}  // namespace

TPane::TPane(QWidget* parent) : QWidget(parent), caret_(std::make_unique<TCaret>(*this)) {
  // Painting covers the exposed region from the image, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_InputMethodEnabled);
  setFocusPolicy(Qt::StrongFocus);
  // Moves must arrive with no button held too, because they are what asks the handler for the
  // pointer shape.
  setMouseTracking(true);
  compositionFont_ = font();
}

TPane::~TPane() {
  // What QWidget's own destruction sends must not reach an owner that may be gone already.
  handler_ = nullptr;
  // The caret writes into the image; it goes first.
  caret_.reset();
  // The release sends the loss notice back to this pane at once; with handler_ already null, it
  // goes no further.
  if (TCaptureManager::Instance().GetCapture() == this) TCaptureManager::Instance().ReleaseCapture();
}

template <class Call>
void TPane::Tell(const char* what, Call&& call) {
  // A call without a handler is dropped silently, so callers that need an answer preset it to "not
  // handled".
  if (!handler_) return;
  // Every event handler is a boundary: nothing may leave it.
  try {
    call(*handler_);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quarnel: pane %s failed: %s\n", what, error.what());
  } catch (...) {
    std::fprintf(stderr, "quarnel: pane %s failed\n", what);
  }
}

void TPane::InvalidateRect(const QRect& rect) {
  // Clipping keeps invalid_ inside the pane: in a pane of 100x50, a 20x20 rectangle at (90,40)
  // shrinks to 10x10.
  const QRect area = rect & this->rect();
  if (area.isEmpty()) return;
  // Kept apart from Qt's own update region: when a window merely uncovers the pane, the image is
  // copied again without asking the handler to draw.
  invalid_ += area;
  update(area);
}

QRegion TPane::ScrollImage(int dx, int dy, const QRect& scrollRect, const QRect& clipRect) {
  TCanvas canvas(image_);
  const QRegion exposed = canvas.Scroll(dx, dy, scrollRect, clipRect);
  // The moved pixels are already in the image, so the screen only needs a new copy. The exposed
  // region is returned to the caller and does not join invalid_ here.
  update(clipRect.isNull() ? scrollRect : clipRect);
  return exposed;
}

void TPane::SetPointerShape(TCursor id) {
  pointerShape_ = id;
  ApplyCursor(this, id);
}

void TPane::SetInputMethodEnabled(bool enabled) {
  inputMethodEnabled_ = enabled;
  setAttribute(Qt::WA_InputMethodEnabled, enabled);
  // The input method deals with the focused widget only; a pane without focus is queried when it
  // gains it.
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

void TPane::SetCompositionWindow(QPoint point, const QRect& area) {
  // Repaint the old place before the fields change and the new place after; otherwise the text
  // would remain where it was.
  if (composing_) update(CompositionRect());
  hasCompositionWindow_ = true;
  compositionPoint_ = point;
  compositionArea_ = area;
  if (composing_) update(CompositionRect());
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImAnchorRectangle);
}

void TPane::SetCompositionFont(const TLogFont& font) {
  compositionFont_ = CreateQFont(font);
  // The area covered under the old font can no longer be computed here, so the whole pane
  // repaints.
  if (composing_) update();
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImFont | Qt::ImCursorRectangle);
}

QVariant TPane::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled: return inputMethodEnabled_;
    case Qt::ImFont: return compositionFont_;
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle: {
      const int height = QFontMetrics(compositionFont_).height();
      // A position set by the owner takes precedence over the caret; the input method places its
      // candidate window by this rectangle.
      if (hasCompositionWindow_) return QRect(compositionPoint_, QSize(1, height));
      return caret_->Rect();
    }
    case Qt::ImHints: return static_cast<int>(Qt::ImhNone);
    // The pane reports no text of its own: position 0 goes with the empty surrounding text below,
    // and the two must agree.
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition: return 0;
    case Qt::ImSurroundingText:
    case Qt::ImCurrentSelection: return QString();
    default: return QWidget::inputMethodQuery(query);
  }
}

bool TPane::event(QEvent* event) {
  if (TMessage* message = MessageOf(event)) {
    // The handler gets the message inside the event itself, so a Result it sets is what
    // SendMessage returns.
    Tell("message", [&](TPaneHandler& h) { h.PaneMessage(*this, *message); });
    return true;
  }
  if (event->type() == TCaptureChangedEvent::EventType()) {
    Tell("capture change", [&](TPaneHandler& h) { h.PaneCaptureChanged(*this); });
    return true;
  }
  return QWidget::event(event);
}

void TPane::paintEvent(QPaintEvent* event) {
  if (!invalid_.isEmpty()) {
    const QRegion invalid = invalid_;
    // Cleared before the call, so that areas the handler invalidates while drawing are kept for
    // the next paint instead of being wiped.
    invalid_ = QRegion();
    Tell("paint", [&](TPaneHandler& h) { h.PanePaint(*this, invalid); });
  }
  // The painter starts only after the handler has finished, so the copy below already contains
  // what was just drawn.
  QPainter painter(this);
  for (const QRect& rect : event->region()) painter.drawImage(rect.topLeft(), image_, rect);
  if (composing_ && !preedit_.isEmpty()) PaintComposition(painter);
}

void TPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // An image with a zero side would be null, so a collapsed pane keeps at least one pixel to draw
  // into.
  const QSize size = this->size().expandedTo(QSize(1, 1));
  if (image_.size() != size) {
    QImage fresh(size, QImage::Format_RGB32);
    // On failure the old image and invalid_ stay as they were, and the handler is still told about
    // the resize below.
    if (fresh.isNull()) {
      std::fprintf(stderr, "quarnel: no memory for a pane of %dx%d pixels\n", size.width(), size.height());
    } else {
      fresh.fill(palette().color(QPalette::Base));
      // Only the overlap of both sizes can be carried over. Growing from 100x50 to 120x50 keeps
      // 100x50 and leaves a strip 20 pixels wide, from x = 100, to be drawn; shrinking leaves
      // nothing new.
      const QRect kept = image_.rect() & fresh.rect();
      if (!kept.isEmpty()) {
        QPainter painter(&fresh);
        // Source mode replaces the pixels instead of blending them with the fill.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), image_, kept);
      }
      image_ = std::move(fresh);
      // What the old image could not supply is to be drawn, besides what was already due.
      invalid_ = (invalid_ & QRegion(rect())) + (QRegion(rect()) - QRegion(kept));
      update();
    }
  }
  // Told last, so the handler finds the new image and invalid region in place. It is told even
  // when the image already had the right size.
  Tell("resize", [&](TPaneHandler& h) { h.PaneResized(*this); });
}

void TPane::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  Tell("focus in", [&](TPaneHandler& h) { h.PaneFocusIn(*this); });
}

void TPane::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  Tell("focus out", [&](TPaneHandler& h) { h.PaneFocusOut(*this); });
}

void TPane::keyPressEvent(QKeyEvent* event) {
  // Accepting keeps Qt from offering the key to the parent widgets as well.
  event->accept();
  const uint32_t keyData = KeyDataOf(*event);
  // Key down comes before any typed text of the same press. A key without a virtual code skips
  // this call but can still deliver text.
  if (const TVirtualKey key = VirtualKeyOf(*event))
    Tell("key down", [&](TPaneHandler& h) { h.PaneKeyDown(*this, key, keyData); });
  // The menu key and Shift+F10 ask for the context menu, at the caret unless the handler moves it.
  if (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
    const QPoint at = caret_->Created() ? caret_->Rect().bottomLeft() : rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, mapToGlobal(at), event->modifiers());
    // Called directly, and followed by a return, so that a menu key never also arrives as typed
    // text.
    contextMenuEvent(&request);
    return;
  }
  const QString text = event->text();
  if (!text.isEmpty()) {
    // Both sides hold UTF-16 units, so the length counts units: a character beyond the basic plane
    // arrives as two.
    const std::u16string typed(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
    Tell("typed text", [&](TPaneHandler& h) { h.PaneChar(*this, typed, keyData); });
  }
}

void TPane::keyReleaseEvent(QKeyEvent* event) {
  event->accept();
  // While a key is held, Qt sends a release and press pair for each repeat. Dropping those
  // releases gives the handler repeated key downs and a single key up.
  if (event->isAutoRepeat()) return;
  const uint32_t keyData = KeyDataOf(*event);
  if (const TVirtualKey key = VirtualKeyOf(*event))
    Tell("key up", [&](TPaneHandler& h) { h.PaneKeyUp(*this, key, keyData); });
}

void TPane::inputMethodEvent(QInputMethodEvent* event) {
  event->accept();
  const QString commit = event->commitString();
  const QString preedit = event->preeditString();
  const auto asText = [](const QString& s) {
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
  };
  // Text committed without any preedit also opens a composition, so the handler gets start, result
  // and end in one event. Typing "n", then "ni", then committing gives start, text, text, result,
  // end.
  if (!composing_ && (!preedit.isEmpty() || !commit.isEmpty())) {
    composing_ = true;
    Tell("composition start", [&](TPaneHandler& h) { h.PaneCompositionStart(*this); });
  }
  // An empty event outside a composition has nothing to end.
  if (!composing_) return;
  // Measured with the old preedit here and with the new one below, so that a text that got shorter
  // leaves no remains.
  update(CompositionRect());
  preedit_ = preedit;
  preeditAttributes_.assign(event->attributes().begin(), event->attributes().end());
  update(CompositionRect());
  if (!preedit.isEmpty())
    Tell("composition text", [&](TPaneHandler& h) { h.PaneCompositionText(*this, asText(preedit)); });
  if (!commit.isEmpty())
    Tell("composition result", [&](TPaneHandler& h) { h.PaneCompositionResult(*this, asText(commit)); });
  // Only an empty preedit ends the composition. A commit that arrives together with new preedit
  // text keeps it open for the next clause.
  if (preedit.isEmpty()) {
    composing_ = false;
    preeditAttributes_.clear();
    Tell("composition end", [&](TPaneHandler& h) { h.PaneCompositionEnd(*this); });
  }
}

void TPane::MousePress(QMouseEvent* event, bool doubleClick) {
  event->accept();
  // Captured before the handler hears of the press, so the handler may release the capture in that
  // same call and have it stay released.
  if (captureOnPress_) TCaptureManager::Instance().SetCapture(this);
  const TMouseInput input = InputOf(*event, doubleClick);
  Tell("mouse down", [&](TPaneHandler& h) { h.PaneMouseDown(*this, input); });
}

void TPane::mousePressEvent(QMouseEvent* event) { MousePress(event, false); }

// Double clicks are counted by whoever needs them; to the pane this is one more press.
void TPane::mouseDoubleClickEvent(QMouseEvent* event) { MousePress(event, true); }

void TPane::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // The release is told first, at its own point: letting the capture go tells a capture loss,
  // which ends a gesture where the pointer was last seen.
  const TMouseInput input = InputOf(*event);
  Tell("mouse up", [&](TPaneHandler& h) { h.PaneMouseUp(*this, input); });
  // buttons() holds what is still down after this release. With left and right pressed, letting go
  // of left keeps the capture; letting go of right then ends it.
  if (event->buttons() == Qt::NoButton && TCaptureManager::Instance().GetCapture() == this)
    TCaptureManager::Instance().ReleaseCapture();
}

void TPane::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  // While the pane holds the capture the shape stays what it was, as it does elsewhere.
  if (TCaptureManager::Instance().GetCapture() != this) AskForCursor(event->position().toPoint());
  const TMouseInput input = InputOf(*event);
  Tell("mouse move", [&](TPaneHandler& h) { h.PaneMouseMove(*this, input); });
}

void TPane::wheelEvent(QWheelEvent* event) {
  event->accept();
  const int delta = event->angleDelta().y();
  // A purely horizontal turn has no vertical delta; it is accepted but not told.
  if (delta == 0) return;
  TMouseInput input;
  input.Point = event->position().toPoint();
  input.KeyState = MouseKeyState(event->buttons(), event->modifiers());
  input.Modifiers = event->modifiers();
  Tell("wheel", [&](TPaneHandler& h) { h.PaneMouseWheel(*this, delta, input); });
}

void TPane::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  AskForCursor(event->position().toPoint());
}

void TPane::AskForCursor(QPoint client) {
  bool handled = false;
  Tell("cursor", [&](TPaneHandler& h) { handled = h.PaneSetCursor(*this, client); });
  // Without a handler, after an exception or on a refusal, the widget drops its own cursor and
  // shows its parent's.
  if (!handled) {
    pointerShape_ = crDefault;
    unsetCursor();
  }
}

void TPane::contextMenuEvent(QContextMenuEvent* event) {
  QPoint screen = event->globalPos();
  bool handled = false;
  // The handler gets the position in screen coordinates and may change it; the changed value is
  // what the parents receive below.
  Tell("context menu", [&](TPaneHandler& h) {
    handled = h.PaneContextMenu(*this, screen, event->reason() == QContextMenuEvent::Keyboard);
  });
  // Accepted in either case, because the request is passed on by hand below; Qt would otherwise
  // offer the parent the unmoved one too.
  event->accept();
  if (handled || !parentWidget()) return;
  // The parents offer their menu where the handler said, not where the request came from.
  QContextMenuEvent moved(event->reason(), parentWidget()->mapFromGlobal(screen), screen, event->modifiers());
  QCoreApplication::sendEvent(parentWidget(), &moved);
}

void TPane::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) Tell("font change", [&](TPaneHandler& h) { h.PaneFontChanged(*this); });
}

// Refusing to move the focus makes Qt deliver Tab and Shift+Tab as ordinary key presses, so the
// handler sees them.
bool TPane::focusNextPrevChild(bool) { return false; }

QRect TPane::CompositionRect() const {
  const QFontMetrics metrics(compositionFont_);
  const QPoint origin = hasCompositionWindow_ ? compositionPoint_ : caret_->Pos();
  // The two extra pixels leave room for the input method's cursor bar behind the last character: a
  // text 30 pixels wide gets 32, and the bar stands at offset 30.
  const QRect text(origin, QSize(metrics.horizontalAdvance(preedit_) + 2, metrics.height()));
  // The owner's area limits the text only if it was given and is not empty; otherwise the pane's
  // edges do.
  return text & (hasCompositionWindow_ && !compositionArea_.isEmpty() ? compositionArea_ : rect());
}

void TPane::PaintComposition(QPainter& painter) {
  const QRect area = CompositionRect();
  if (area.isEmpty()) return;
  const QFontMetrics metrics(compositionFont_);
  // Must be chosen as in CompositionRect, or text and clip would drift apart.
  const QPoint origin = hasCompositionWindow_ ? compositionPoint_ : caret_->Pos();
  // Turns a character index into an x position by measuring the text before it; index 0 is the
  // origin itself.
  auto xOf = [&](int index) { return origin.x() + metrics.horizontalAdvance(preedit_.left(index)); };
  painter.save();
  painter.setClipRect(area);
  painter.setFont(compositionFont_);
  // Hides the image beneath first. Clause backgrounds, text, clause colours, underline and cursor
  // then follow in that order, each on top of the one before.
  painter.fillRect(area, palette().color(QPalette::Base));
  // Clauses the input method marks (the one being converted) get their own colours.
  for (const QInputMethodEvent::Attribute& a : preeditAttributes_) {
    if (a.type != QInputMethodEvent::TextFormat || a.length <= 0) continue;
    const QTextCharFormat format = qvariant_cast<QTextFormat>(a.value).toCharFormat();
    if (format.background().style() != Qt::NoBrush)
      painter.fillRect(QRect(xOf(a.start), origin.y(), xOf(a.start + a.length) - xOf(a.start), metrics.height()),
                       format.background());
  }
  painter.setPen(palette().color(QPalette::Text));
  painter.drawText(QPoint(origin.x(), origin.y() + metrics.ascent()), preedit_);
  // A second pass for clauses with their own text colour. The whole string is drawn again, clipped
  // to the clause, so its glyphs land exactly on those already drawn.
  for (const QInputMethodEvent::Attribute& a : preeditAttributes_) {
    if (a.type != QInputMethodEvent::TextFormat || a.length <= 0) continue;
    const QTextCharFormat format = qvariant_cast<QTextFormat>(a.value).toCharFormat();
    if (format.foreground().style() == Qt::NoBrush) continue;
    painter.save();
    // Setting a clip replaces the one above, so it is intersected with the area again to stay
    // inside.
    painter.setClipRect(QRect(xOf(a.start), origin.y(), xOf(a.start + a.length) - xOf(a.start), metrics.height()) &
                        area);
    painter.setPen(format.foreground().color());
    painter.drawText(QPoint(origin.x(), origin.y() + metrics.ascent()), preedit_);
    painter.restore();
  }
  // Composed text is underlined, so that it reads as not yet typed.
  painter.fillRect(QRect(origin.x(), origin.y() + metrics.height() - 1, xOf(preedit_.size()) - origin.x(), 1),
                   palette().color(QPalette::Text));
  // A cursor attribute of length 0 means the input method wants no cursor shown.
  for (const QInputMethodEvent::Attribute& a : preeditAttributes_)
    if (a.type == QInputMethodEvent::Cursor && a.length > 0)
      painter.fillRect(QRect(xOf(a.start), origin.y(), 1, metrics.height()), palette().color(QPalette::Text));
  painter.restore();
}

}  // namespace qm
