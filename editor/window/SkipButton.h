// A small button with a double arrow that clicks at once when pressed, again after half a
// second, and then every 50 ms while it stays pressed.
#pragma once

#include <cstdint>

#include <QWidget>

#include "platform/rtl/Method.h"

namespace qm {

enum class TSkipButtonKind : uint8_t { Up, Down, Left, Right };

class TSkipButton : public QWidget {
public:
  using TNotifyEvent = TMethod<void(TSkipButton*)>;

  static constexpr uint32_t kFirstRepeatMs = 500;
  static constexpr uint32_t kRepeatMs = 50;

  explicit TSkipButton(QWidget* parent = nullptr);

  TSkipButtonKind Kind() const { return kind_; }
  void SetKind(TSkipButtonKind kind);
  bool Pressed() const { return pressed_; }
  bool Tracking() const { return tracking_; }

  TNotifyEvent OnClick;

protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void Click();
  void Tick();
  void SetRepeating(bool on);
  void Stop();
  void PaintArrows(class TCanvas& canvas, QPoint offset, uint32_t color) const;

  bool tracking_ = false;
  bool pressed_ = false;
  TSkipButtonKind kind_ = TSkipButtonKind::Up;
  uint32_t intervalMs_ = kFirstRepeatMs;
};

}  // namespace qm
