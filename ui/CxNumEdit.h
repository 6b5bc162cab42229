// The integer spin edit of the option pages: an integer edit with two arrow buttons placed
// by Style; holding a button steps at once, again after 500 ms and then every 50 ms.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/ComplexEdit.h"
#include "ui/IntFilterEdit.h"
#include "ui/ScrollButton.h"

namespace qm {

// Where the two arrow buttons sit.
enum class TCxEditBtnStyle : uint8_t { csNone, csLeft, csTop, csRight, csBottom, csHorz, csVert };

class TCustomCxNumEdit : public TComplexEdit {
public:
  explicit TCustomCxNumEdit(QWidget* parent = nullptr);
  ~TCustomCxNumEdit() override;

  TIntFilterEdit* NumEdit() const { return numEdit_; }

  int32_t Number() { return numEdit_->Number(); }
  void SetNumber(int32_t number) { numEdit_->SetNumber(number); }
  int32_t Min() const { return numEdit_->Min(); }
  void SetMin(int32_t min) { numEdit_->SetMin(min); }
  int32_t Max() const { return numEdit_->Max(); }
  void SetMax(int32_t max) { numEdit_->SetMax(max); }
  int32_t SmallChange() const { return numEdit_->SmallChange(); }
  void SetSmallChange(int32_t change) { numEdit_->SetSmallChange(change); }
  int32_t LargeChange() const { return numEdit_->LargeChange(); }
  void SetLargeChange(int32_t change) { numEdit_->SetLargeChange(change); }
  Qt::Alignment Alignment() const { return numEdit_->Alignment(); }
  void SetAlignment(Qt::Alignment alignment) { numEdit_->SetAlignment(alignment); }

  TCxEditBtnStyle Style() const { return style_; }
  void SetStyle(TCxEditBtnStyle style);
  // The gap between the edit and the buttons.
  int Margin() const { return margin_; }
  void SetMargin(int margin);

  // B1 steps up, B2 down; null with csNone.
  TCustomScrollButton* UpButton() const { return up_; }
  TCustomScrollButton* DownButton() const { return down_; }
  // A button's timer has fired once, so it now repeats at the short interval.
  bool Repeating() const { return repeating_; }

  std::function<void()> OnChange;

  // Window timer ids: the first button's repeat and the second's.
  static constexpr uint32_t kUpTimer = 1;
  static constexpr uint32_t kDownTimer = 2;
  static constexpr uint32_t kFirstDelay = 500;
  static constexpr uint32_t kRepeatInterval = 50;

protected:
  void GetMargins(int& left, int& top, int& right, int& bottom) const override;
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void CreateButtons();
  void PlaceButtons();
  void ButtonPressed(uint32_t timer);
  void ButtonReleased(uint32_t timer);
  void Tick(uint32_t timer);

  TIntFilterEdit* numEdit_;
  TCustomScrollButton* up_ = nullptr;
  TCustomScrollButton* down_ = nullptr;
  TCxEditBtnStyle style_ = TCxEditBtnStyle::csNone;
  int margin_ = 0;
  bool repeating_ = false;
  // The scroll-arrow sizes of the style, read once.
  int arrowWidth_;
  int arrowHeight_;
};

class TCxNumEdit : public TCustomCxNumEdit {
public:
  explicit TCxNumEdit(QWidget* parent = nullptr) : TCustomCxNumEdit(parent) {}
};

}  // namespace qm
