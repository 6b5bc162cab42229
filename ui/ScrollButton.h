// A small arrow button like a scroll bar's end: it shows pressed while the mouse holds it with
// the pointer inside, lights up under the pointer, and tells its owner of each press, change of
// the pressed look and release.
#pragma once

#include <cstdint>
#include <functional>

#include <QWidget>

namespace qm {

enum class TArrowDirection : uint8_t { Left = 0, Right = 1, Down = 2, Up = 3 };

class TCustomScrollButton : public QWidget {
public:
  explicit TCustomScrollButton(QWidget* parent = nullptr, bool ctl3D = true);
  ~TCustomScrollButton() override;

  TArrowDirection Direction() const { return direction_; }
  void SetDirection(TArrowDirection direction);
  bool Ctl3D() const { return ctl3D_; }
  bool MouseOver() const { return mouseOver_; }
  bool Pressed() const { return pressed_; }
  bool Captured() const { return captured_; }

  // A left press took the mouse.
  std::function<void()> OnPress;
  // The pressed look changed while the mouse is held.
  std::function<void(bool pressed)> OnPressedChange;
  // The mouse was let go, or the button lost the mouse without a release.
  std::function<void()> OnRelease;
  // Let go with the pointer inside.
  std::function<void()> OnClick;

protected:
  bool event(QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void SetPressed(bool pressed);
  void EndCapture(bool click);

  TArrowDirection direction_ = TArrowDirection::Up;
  bool ctl3D_;
  bool mouseOver_ = false;
  bool pressed_ = false;
  bool captured_ = false;
};

}  // namespace qm
