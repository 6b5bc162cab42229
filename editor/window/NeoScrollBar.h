// A scroll-bar control with its own position, range and page, an optional page limit, and
// scroll codes turned into positions by small and large steps.
#pragma once

#include <cstdint>

#include <QWidget>

#include "platform/rtl/Exception.h"
#include "platform/rtl/Method.h"

namespace qm {

class TScrollBar;

QM_DECLARE_EXCEPTION(EInvalidOperation, Exception);

inline constexpr char kScrollBarRangeError[] = "スクロールバー プロパティが範囲を越えました";

enum class TScrollBarKind : uint8_t { Horizontal, Vertical };

class TNeoScrollBar : public QWidget {
public:
  using TNotifyEvent = TMethod<void(TNeoScrollBar*)>;
  // (bar, scroll code, the position the bar will take; the handler may change it)
  using TScrollEvent = TMethod<void(TNeoScrollBar*, int, int32_t&)>;

  explicit TNeoScrollBar(QWidget* parent = nullptr);
  ~TNeoScrollBar() override;

  // Throws EInvalidOperation for a negative page or a minimum above the maximum, changing nothing.
  void SetParams(int32_t position, int32_t min, int32_t pageSize, int32_t max);

  int32_t Position() const { return position_; }
  void SetPosition(int32_t position);
  int32_t Min() const { return min_; }
  void SetMin(int32_t min) { SetParams(position_, min, pageSize_, max_); }
  int32_t Max() const { return max_; }
  void SetMax(int32_t max) { SetParams(position_, min_, pageSize_, max); }
  int32_t PageSize() const { return pageSize_; }
  void SetPageSize(int32_t pageSize) { SetParams(position_, min_, pageSize, max_); }
  // Steps are kept in [1, 32767], the range the bar's owners were written for.
  int16_t SmallChange() const { return smallChange_; }
  void SetSmallChange(int32_t change);
  int16_t LargeChange() const { return largeChange_; }
  void SetLargeChange(int32_t change);

  bool AutoEnabled() const { return autoEnabled_; }
  void SetAutoEnabled(bool autoEnabled);
  // On: a position whose page would pass Max is pulled back so the last page fits.
  bool PageLimiter() const { return pageLimiter_; }
  void SetPageLimiter(bool pageLimiter);
  TScrollBarKind Kind() const { return kind_; }
  void SetKind(TScrollBarKind kind);

  // The bar the user works; its thumb shows the position.
  TScrollBar* SystemBar() const { return bar_; }

  TNotifyEvent OnChange;
  TScrollEvent OnScroll;

protected:
  virtual void Change();
  virtual void Scroll(int code, int32_t& position);
  // Pushes range, page and position to the bar the user sees.
  void ApplyScrollInfo();
  void resizeEvent(QResizeEvent* event) override;

private:
  void BarScrolled(TScrollBar* bar, int code, int32_t track);

  TScrollBar* bar_;
  bool autoEnabled_ = false;
  bool pageLimiter_ = false;
  TScrollBarKind kind_ = TScrollBarKind::Horizontal;
  int32_t position_ = 0;
  int32_t min_ = 0;
  int32_t max_ = 100;
  int16_t smallChange_ = 1;
  int16_t largeChange_ = 1;
  int32_t pageSize_ = 0;
};

}  // namespace qm
