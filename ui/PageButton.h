// The small arrow button a tab strip scrolls with: it clicks at once when pressed, again after
// half a second, and then every 50 ms while the pointer stays on it.
#pragma once

#include <cstdint>
#include <functional>

#include <QWidget>

namespace qm {

enum class TPageButtonKind : uint8_t { Up, Down, Left, Right };

class TPageButton : public QWidget {
public:
  static constexpr uint32_t kFirstRepeatMs = 500;
  static constexpr uint32_t kRepeatMs = 50;

  explicit TPageButton(QWidget* parent = nullptr);
  ~TPageButton() override;

  // The button takes the scroll bar's arrow size for its direction.
  TPageButtonKind Kind() const { return kind_; }
  void SetKind(TPageButtonKind kind);
  bool Tracking() const { return tracking_; }
  bool Pushed() const { return pushed_; }
  // The repeat timer's interval while it runs, 0 while it does not.
  uint32_t RepeatInterval() const;

  std::function<void()> OnClick;

  QSize sizeHint() const override;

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
  void FitSize();

  TPageButtonKind kind_ = TPageButtonKind::Up;
  bool tracking_ = false;
  bool pushed_ = false;
  bool repeating_ = false;
  uint32_t intervalMs_ = kFirstRepeatMs;
};

}  // namespace qm
