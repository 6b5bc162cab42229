// The IDE's hint windows: a plain framed hint with word wrap, kept on the screen under the
// pointer, and the same hint shown with the desktop's tool-tip animation.
#pragma once

#include <cstdint>

#include <QPoint>
#include <QRect>

#include "platform/gui/HintWindow.h"

class QScreen;

namespace qm {

// The hint's rectangle moved onto the screen whose rectangle is desktop: above the pointer when
// it would run off the bottom, left when it would run off the right edge, never left of or above
// the screen.
QRect KeepHintOnScreen(QRect rect, QPoint pointer, QRect desktop);

class TSysHintWindow : public THintWindow {
public:
  TSysHintWindow();

  QRect CalcHintRect(int maxWidth, const QString& hint) override;
  void ActivateHint(QRect rect, const QString& hint) override;

  bool FadeEnabled = false;

  // The pointer the hint is placed against; tests put their own in its place. Null: the real one.
  static void SetPointerSource(QPoint (*source)());

protected:
  void paintEvent(QPaintEvent* event) override;
  void CaptionChanged() override;
  // Draws the hint into painter at (0, 0); the window's painting and its captures share it.
  virtual void PaintHint(QPainter& painter);

private:
  bool Animates(const QString& hint) const;
  void Animate(QPoint pointer);
};

class TFadeHintWindow : public TSysHintWindow {
public:
  TFadeHintWindow() { FadeEnabled = true; }
};

// The hint window classes that the hint-animation option chooses between.
THintWindowClass SysHintWindowClass();
THintWindowClass FadeHintWindowClass();

// Makes the fading or the plain hint window the application's hint window class. Windows
// of their own kind (the variable hints) follow HintAnimation when they are made.
void SetHintAnimation(bool animate);
bool HintAnimation();

}  // namespace qm
