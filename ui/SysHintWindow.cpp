// The IDE's hint windows.
#include "ui/SysHintWindow.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>

#include <cstdio>
#include <exception>

#include "platform/gui/TickClock.h"
#include "ui/FadeEffect.h"

namespace qm {

namespace {

constexpr int kTextInsetX = 3;
constexpr int kTextInsetY = 2;
// In milliseconds, compared with GetTickCount differences.
constexpr uint32_t kAnimationPause = 250;
constexpr int kLongHint = 100;
constexpr int kAnimationTime = 100;

QPoint (*pointerSource)() = nullptr;
// Shared by all hint windows, so a new window shown soon after another one counts as a
// continuation.
bool animatedBefore = false;
uint32_t lastActivation = 0;

QPoint PointerPos() { return pointerSource ? pointerSource() : QCursor::pos(); }

}  // namespace

// With a desktop of 1920 by 1080 at (0, 0) and the pointer at y 1060, a hint 30 high at top 1070
// would end at 1100, so it moves above the pointer to 1030. A hint 100 wide at left 1900 moves to
// 1820.
QRect KeepHintOnScreen(QRect rect, QPoint pointer, QRect desktop) {
  const int width = rect.width();
  const int height = rect.height();
  int left = rect.left();
  int top = rect.top();
  // The screen's edges, not its size: a screen left of or above the first one starts below zero.
  if (top + height > desktop.bottom() + 1) top = pointer.y() - height;
  if (left + width > desktop.right() + 1) left = desktop.right() + 1 - width;
  // Applied last, so a hint larger than the screen keeps its top-left corner visible and loses the
  // far end.
  left = std::max(left, desktop.left());
  top = std::max(top, desktop.top());
  return QRect(left, top, width, height);
}

TSysHintWindow::TSysHintWindow() = default;

void TSysHintWindow::SetPointerSource(QPoint (*source)()) { pointerSource = source; }

// The insets come off the width before wrapping and are added again afterwards: a maximum of 200
// wraps the text at 194. The floor of 1 keeps the wrap width positive for a tiny maximum. The
// result sits at (0, 0), and the caller places it.
QRect TSysHintWindow::CalcHintRect(int maxWidth, const QString& hint) {
  const QRect text = fontMetrics().boundingRect(QRect(0, 0, std::max(maxWidth - 2 * kTextInsetX, 1), 0),
                                                Qt::TextWordWrap, hint);
  return QRect(0, 0, text.width() + 2 * kTextInsetX, text.height() + 2 * kTextInsetY);
}

void TSysHintWindow::ActivateHint(QRect rect, const QString& hint) {
  // While this is set, CaptionChanged leaves the size alone; otherwise setting the caption would
  // replace the wrapped rectangle with a one-line size.
  SetActivating(true);
  const QPoint pointer = PointerPos();
  SetCaption(hint);
  QScreen* screen = QGuiApplication::screenAt(pointer);
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) rect = KeepHintOnScreen(rect, pointer, screen->geometry());
  // Must come before Animate, which reads the final position back from geometry().
  setGeometry(rect);
  const bool animates = Animates(hint);
  if (animates) Animate(pointer);
  show();
  update();
  // Noted only after Animates has measured the pause since the previous hint; set earlier, the
  // pause would always look like zero.
  lastActivation = GetTickCount();
  animatedBefore = true;
  SetActivating(false);
}

bool TSysHintWindow::Animates(const QString& hint) const {
  // The unsigned difference stays right when the tick counter wraps round. The first hint counts
  // as paused; after that, a hint 300 ms after the last activation may animate, and one 200 ms
  // after it appears at once.
  const bool paused = !animatedBefore || GetTickCount() - lastActivation > kAnimationPause;
  return FadeEnabled && paused && hint.size() < kLongHint && QApplication::isEffectEnabled(Qt::UI_AnimateTooltip);
}

void TSysHintWindow::Animate(QPoint pointer) {
  if (QApplication::isEffectEnabled(Qt::UI_FadeTooltip)) {
    StartFadeEx(this, 0, 255, kAnimationTime);
    return;
  }
  // Slides out of the edge nearest the pointer.
  const QRect end = geometry();
  // A hint below the pointer grows down from its top edge, any other grows up from its bottom
  // edge. For a hint at top 100 and 20 high, the start is one pixel high, at y 100 or y 119.
  const bool downward = pointer.y() <= end.top();
  QRect start = end;
  if (downward)
    start.setHeight(1);
  else
    start.setTop(end.bottom());
  // The window is the parent, so the animation cannot outlive it; DeleteWhenStopped frees it
  // earlier when it finishes.
  auto* slide = new QPropertyAnimation(this, "geometry", this);
  slide->setDuration(kAnimationTime);
  slide->setStartValue(start);
  slide->setEndValue(end);
  slide->start(QAbstractAnimation::DeleteWhenStopped);
}

// Serves captions changed outside ActivateHint. The text is measured without wrapping, so the
// window becomes as wide as the text needs.
void TSysHintWindow::CaptionChanged() {
  if (Activating()) return;
  const QRect text = fontMetrics().boundingRect(Caption());
  resize(text.width() + 2 * kTextInsetX, text.height() + 2 * kTextInsetY);
}

// A Qt event handler is a boundary: a hint that cannot be drawn stays blank.
void TSysHintWindow::paintEvent(QPaintEvent*) {
  try {
    QPainter painter(this);
    PaintHint(painter);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quarnel: painting a hint failed: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "quarnel: painting a hint failed\n");
  }
}

void TSysHintWindow::PaintHint(QPainter& painter) {
  const QPalette& colors = palette();
  const QRect client = rect();
  painter.fillRect(client, colors.color(QPalette::ToolTipBase));
  painter.setPen(colors.color(QPalette::ToolTipText));
  // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and height, so
  // without the adjustment the right and bottom lines would fall outside the window.
  painter.drawRect(client.adjusted(0, 0, -1, -1));
  painter.setFont(font());
  const Qt::AlignmentFlag direction = layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
  // Uses the same insets and word wrap as CalcHintRect, so the lines break where they were
  // measured. A change to one has to be made in the other.
  painter.drawText(client.adjusted(kTextInsetX, kTextInsetY, -kTextInsetX, -kTextInsetY),
                   Qt::TextWordWrap | direction, Caption());
}

namespace {
bool hintAnimation = true;
}  // namespace

// Switches by replacing the factory for hint windows; the flag only remembers the choice for
// HintAnimation and is not consulted by Animates.
void SetHintAnimation(bool animate) {
  hintAnimation = animate;
  SetHintWindowClass(animate ? FadeHintWindowClass() : SysHintWindowClass());
}

bool HintAnimation() { return hintAnimation; }

THintWindowClass SysHintWindowClass() {
  // Each call of the factory makes a new window, owned by the caller through the unique_ptr.
  return [] { return std::unique_ptr<THintWindow>(new TSysHintWindow); };
}

THintWindowClass FadeHintWindowClass() {
  return [] { return std::unique_ptr<THintWindow>(new TFadeHintWindow); };
}

}  // namespace qm
