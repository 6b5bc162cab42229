// A tab strip with fixed tab sizes and fixed button sizes, so that layouts are whole numbers
// the tests can name: every tab 44 pixels along with its frame, a band 20 deep, buttons 16.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QProxyStyle>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "ui/FakeTab.h"
#include "ui/PageButton.h"

namespace qm::test {

class TFixedArrowStyle : public QProxyStyle {
public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    return metric == PM_ScrollBarExtent ? 16 : QProxyStyle::pixelMetric(metric, option, widget);
  }
};

inline constexpr int kTabLength = 40;     // without the frame
inline constexpr int kTabAlong = 44;      // with it
inline constexpr int kDepth = 20;         // the tab band
inline constexpr int kAcross = 22;        // the band and the page edge
inline constexpr int kButton = 16;

// A point given along the strip and across from its tab side, in client coordinates.
inline QPoint StripPoint(const TCustomFakeTab& strip, int along, int across) {
  switch (strip.TabPosition()) {
    case TTabPosition::Top: return {along, across};
    case TTabPosition::Bottom: return {along, strip.height() - 1 - across};
    case TTabPosition::Left: return {across, along};
    case TTabPosition::Right: return {strip.width() - 1 - across, along};
  }
  return {};
}

inline std::vector<std::string> Captions(int count) {
  std::vector<std::string> captions;
  for (int i = 0; i < count; ++i) captions.push_back("tab" + std::to_string(i));
  return captions;
}

class TStripHolder {
public:
  explicit TStripHolder(TTabPosition position = TTabPosition::Top, int length = 200) {
    // A shown child resizes at once, as in a window.
    host->resize(400, 400);
    host->show();
    for (TPageButton* button : {&strip->PrevButton(), &strip->NextButton()}) button->setStyle(style.get());
    strip->SetTabWidth(kTabLength);
    strip->SetTabHeight(kDepth - TCustomFakeTab::kStripExtra);
    strip->SetTabPosition(position);
    SetLength(length);
  }
  void SetLength(int length) {
    if (strip->TabPosition() == TTabPosition::Left || strip->TabPosition() == TTabPosition::Right)
      strip->resize(strip->width(), length);
    else
      strip->resize(length, strip->height());
  }
  // For a move, button is the button held.
  void Mouse(QWidget& target, QEvent::Type type, QPoint point, Qt::MouseButton button = Qt::LeftButton) {
    const bool move = type == QEvent::MouseMove;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(point), QPointF(target.mapToGlobal(point)), move ? Qt::NoButton : button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
  }

  std::unique_ptr<TFixedArrowStyle> style = std::make_unique<TFixedArrowStyle>();
  std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
  TFakeTab* strip = new TFakeTab(host.get());  // the host's child
};

}  // namespace qm::test
