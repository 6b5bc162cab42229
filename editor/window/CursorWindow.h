// The process's one auto-scroll window: a small frameless pop-up that never takes the focus,
// shaped like the axes that may scroll and centred on the middle-button press. While it runs it
// holds the mouse, shows the direction as the pointer shape and scrolls its owner on a timer.
#pragma once

#include <cstdint>

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include "editor/control/AutoScrollMotion.h"
#include "platform/gui/Color.h"

namespace qm {

class TMouseExtension;

class TCursorWindow : public QWidget {
public:
  static constexpr uint32_t kTimerId = 100;

  // Shared by the mouse extensions: made with the first, deleted with the last.
  static TCursorWindow& Acquire();
  static void Release();
  // Null while no extension exists.
  static TCursorWindow* Instance();

  struct TStyle {
    TColor Color = 0x808080;
    int32_t HorzDivisor = 8;
    int32_t VertDivisor = 8;
    bool UseModifiers = true;
  };
  // Stops first; nothing more when neither axis may scroll. Client is a point of ownerWindow.
  void Start(TMouseExtension& owner, QWidget& ownerWindow, QPoint client, bool vert, bool horz, const TStyle& style);
  void Stop();
  // The owner is going: stop when it runs this window, and forget it.
  void Forget(const TMouseExtension& owner);

  bool Active() const { return active_; }
  // The middle button went up before the pointer moved: the scroll goes on until a click.
  bool Hold() const { return hold_; }
  TMouseExtension* Owner() const { return owner_; }
  QWidget* OwnerWindow() const { return ownerWindow_; }
  const TAutoScrollMotion& Motion() const { return motion_; }
  TColor Color() const { return style_.Color; }

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  TCursorWindow();
  void Tick();
  void PointerAt(QPoint client);

  TMouseExtension* owner_ = nullptr;
  QPointer<QWidget> ownerWindow_;
  TStyle style_;
  TAutoScrollMotion motion_;
  bool active_ = false;
  bool hold_ = false;
};

}  // namespace qm
