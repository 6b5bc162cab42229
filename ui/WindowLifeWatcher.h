// Tells a view when it gets a window of its own and just before it loses it. Qt never recreates a
// view's native window, so "the window" here is the top-level window the view shows in: the view
// counts as created once it is first shown, and as destroyed just before it (or a container of
// it) moves to another top-level window, as a tool window does when it docks or floats.
#pragma once

#include <functional>
#include <vector>

#include <QObject>
#include <QPointer>

class QWidget;

namespace qm {

class TWindowLifeWatcher : public QObject {
public:
  explicit TWindowLifeWatcher(QWidget& view);

  std::function<void()> OnCreateWnd;
  std::function<void()> OnDestroyWnd;

  bool Created() const { return created_; }
  // Called by the view's destructor: going away with its form fires nothing.
  void Dismiss();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void WatchAncestors();
  void Create();

  QWidget& view_;
  std::vector<QPointer<QWidget>> watched_;
  bool created_ = false;
  bool dismissed_ = false;
};

}  // namespace qm
