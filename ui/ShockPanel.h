// The busy bar for waits of unknown length: colour bands between BackColor and ForeColor move
// along the panel, one step every 10 ms window-timer tick, in one of five styles.
#pragma once

#include <cstdint>
#include <functional>

#include <QWidget>

#include "platform/gui/Color.h"
#include "ui/ShockFrame.h"

namespace qm {

class TShockPanel : public QWidget {
public:
  static constexpr uint32_t kTimerId = 100;
  static constexpr uint32_t kTimerInterval = 10;

  explicit TShockPanel(QWidget* parent = nullptr);

  TColor BackColor() const { return backColor_; }
  void SetBackColor(TColor color);
  TColor ForeColor() const { return foreColor_; }
  void SetForeColor(TColor color);
  TSPKind Kind() const { return kind_; }
  void SetKind(TSPKind kind);
  int32_t SockRatio() const { return sockRatio_; }
  // Kept within 1 .. 1000.
  void SetSockRatio(int32_t ratio);
  // Milliseconds in which the pattern moves by the panel's length; 0 stops it.
  uint32_t Speed() const { return speed_; }
  void SetSpeed(uint32_t speed);
  TSPStyle Style() const { return style_; }
  // Restarts the pattern from phase 0.
  void SetStyle(TSPStyle style);
  int32_t Phase() const { return phase_; }
  uint32_t StartTick() const { return startTick_; }

  // Raised on every timer tick, before the pattern moves.
  std::function<void()> OnSock;

  // The length along the movement: the width, or the height for skVertical.
  int32_t Length() const;
  // The pattern for the current phase, colours resolved.
  std::vector<TColor> FrameColors() const;

protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void Restart();
  void Tick();

  int32_t phase_ = 0;
  TColor backColor_ = clBtnFace;
  TColor foreColor_ = clBtnShadow;
  TSPKind kind_ = TSPKind::skHorizon;
  uint32_t startTick_ = 0;
  int32_t sockRatio_ = 1000;
  uint32_t speed_ = 1000;
  TSPStyle style_ = TSPStyle::skReflection;
};

}  // namespace qm
