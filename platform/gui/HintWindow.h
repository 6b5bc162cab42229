// The window a hint shows in, and the application's choice of its class. The class can change
// at any time; the next hint uses the new one. Without a class the desktop's tool tips show hints.
// GUI thread only.
#pragma once

#include <functional>
#include <memory>

#include <QRect>
#include <QString>
#include <QWidget>

namespace qm {

// A frameless tool-tip window that stays on top and never takes the focus.
class THintWindow : public QWidget {
public:
  THintWindow();

  // The size the hint needs, as a rectangle from (0, 0), at most maxWidth wide.
  virtual QRect CalcHintRect(int maxWidth, const QString& hint);
  // Shows the hint in the screen rectangle.
  virtual void ActivateHint(QRect rect, const QString& hint);

  const QString& Caption() const { return caption_; }
  // Outside an activation the window takes the caption's size.
  void SetCaption(const QString& caption);

protected:
  bool Activating() const { return activating_; }
  void SetActivating(bool value) { activating_ = value; }
  virtual void CaptionChanged();
  void paintEvent(QPaintEvent* event) override;

private:
  QString caption_;
  bool activating_ = false;
};

using THintWindowClass = std::function<std::unique_ptr<THintWindow>()>;

// Empty: the desktop's tool tips.
void SetHintWindowClass(THintWindowClass windowClass);
const THintWindowClass& HintWindowClass();

// The window of the hint that shows now, or null.
THintWindow* ShownHintWindow();

}  // namespace qm
