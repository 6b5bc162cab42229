// The caret of a pane, drawn by inverting its rectangle in the pane's image and blinking on
// its own timer. Nothing of the desktop's settings is changed.
#pragma once

#include <cstdint>

#include <QObject>
#include <QRect>

namespace qm {

class TPane;

class TCaret : public QObject {
public:
  // Half of the desktop's cursor flash period: how long the caret stays on, and off.
  static uint32_t SystemBlinkTime();

  explicit TCaret(TPane& pane);
  ~TCaret() override;

  // Gives the caret a shape; it starts hidden (show count 0).
  void Create(int width, int height);
  // Takes the caret away, whatever its show count.
  void Destroy();
  bool Created() const { return created_; }

  // Nested: the caret is visible while the show count is above 0.
  void Show();
  void Hide();
  int ShowCount() const { return showCount_; }
  // Whether the caret's pixels are inverted in the image at this moment.
  bool Drawn() const { return drawn_; }

  // Moves the caret; a visible caret is drawn at once at the new place.
  void SetPos(int x, int y);
  QPoint Pos() const { return rect_.topLeft(); }
  QRect Rect() const { return rect_; }

  // 0 stops the blinking; a change restarts the blink with the caret on.
  void SetBlinkTime(uint32_t milliseconds);
  uint32_t BlinkTime() const { return blinkTime_; }

protected:
  bool event(QEvent* event) override;

private:
  void Invert();
  void RestartBlink();

  TPane& pane_;
  QRect rect_;
  bool created_ = false;
  int showCount_ = 0;
  bool drawn_ = false;
  uint32_t blinkTime_;
};

}  // namespace qm
