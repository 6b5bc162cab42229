// The three-dot button at the right of an in-place editor: it shows pressed while the mouse
// holds it with the pointer inside, and clicks when the button is let go inside.
#pragma once

#include <functional>

#include <QWidget>

namespace qm {

class TReferButton : public QWidget {
public:
  explicit TReferButton(QWidget* parent = nullptr);
  ~TReferButton() override;

  bool Pressed() const { return pressed_; }
  bool Tracking() const { return tracking_; }
  // The side of one dot for a button of the given width.
  static int DotSize(int width);

  std::function<void()> OnClick;

protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void SetPressed(bool pressed);
  void EndTracking(bool click);

  bool pressed_ = false;
  bool tracking_ = false;
};

}  // namespace qm
