// Work that may wait until the main window has been painted for the first time, so that the
// window comes up sooner: pictures looked up in the desktop's icon theme, the interpreter's check.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace qm {

// Runs call once the watched window has been painted; at once while no first paint is awaited.
void AfterFirstPaint(std::function<void()> call);

// Holds the calls back from its making until the first paint of the window it is told to watch
// (at once when that window has been exposed already), or a second after it was told (a window
// that is never exposed, started minimised). Calls still held when it goes are dropped: the
// program is ending.
class TFirstPaintWatch : public QObject {
public:
  TFirstPaintWatch();
  ~TFirstPaintWatch() override;
  TFirstPaintWatch(const TFirstPaintWatch&) = delete;
  TFirstPaintWatch& operator=(const TFirstPaintWatch&) = delete;

  // window has been shown.
  void Watch(QWidget& window);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Painted();

  QPointer<QWindow> window_;
};

}  // namespace qm
