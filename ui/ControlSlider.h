// A panel that holds several pages and shows one at a time: a newly chosen page slides in from
// one side over 200 ms, slowing down towards its end, stepped by a window timer.
#pragma once

#include <cstdint>
#include <vector>

#include <QPointer>
#include <QWidget>

namespace qm {

// The direction in which the new page moves.
enum class TSlideStyle : uint8_t { ssRight, ssDown, ssLeft, ssUp, ssRightDown, ssRightUp, ssLeftDown, ssLeftUp };

class TControlSlider : public QWidget {
public:
  explicit TControlSlider(QWidget* parent = nullptr);
  ~TControlSlider() override;

  TSlideStyle SlideStyle() const { return slideStyle_; }
  void SetSlideStyle(TSlideStyle style) { slideStyle_ = style; }

  // The page becomes a hidden child of the slider; the slider does not own it.
  void AddPage(QWidget* page);
  int PageCount() const { return int(pages_.size()); }
  QWidget* Pages(int index) const;
  // The requested page, or null.
  QWidget* ActivePage() const { return requested_; }
  // Starts a slide when the page differs from the one shown; null hides the shown page.
  void SetActivePage(QWidget* page);
  // The page now shown, whether it still slides or not.
  QWidget* ShownPage() const { return shown_; }
  bool Sliding() const;

  static constexpr uint32_t kSlideTimer = 1;
  static constexpr uint32_t kSlideInterval = 16;
  static constexpr uint32_t kSlideTime = 200;
  // Where the page stands after elapsed milliseconds of a slide in the style, and whether it
  // still moves.
  static QPoint SlidePosition(TSlideStyle style, QSize page, QSize slider, uint32_t elapsed, bool& moving);
  static QPoint StartPosition(TSlideStyle style, QSize page, QSize slider);

protected:
  bool event(QEvent* event) override;

private:
  void Start();
  void Step();

  std::vector<QPointer<QWidget>> pages_;
  QPointer<QWidget> requested_;
  QPointer<QWidget> shown_;
  TSlideStyle slideStyle_ = TSlideStyle::ssRight;
  uint32_t startTick_ = 0;
};

}  // namespace qm
