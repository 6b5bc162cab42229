// The spin edit's buttons: their bands around the edit and the held-button repeat.
#include "ui/CxNumEdit.h"

#include <QStyle>

#include "platform/gui/Message.h"
#include "platform/gui/WindowTimer.h"
#include "ui/ListGuard.h"

namespace qm {

// No buttons exist yet: the style starts as csNone, and SetStyle creates them when a style first
// needs them.
TCustomCxNumEdit::TCustomCxNumEdit(QWidget* parent) : TComplexEdit(parent), numEdit_(new TIntFilterEdit(this)) {
  const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  arrowWidth_ = extent;
  arrowHeight_ = extent;
  numEdit_->OnChange = [this] {
    if (OnChange) OnChange();
  };
  InstallEdit(numEdit_);
}

// The timers are addressed to this widget, so they stop before it goes; the edit and the buttons
// are child widgets that Qt deletes.
TCustomCxNumEdit::~TCustomCxNumEdit() {
  KillTimer(this, kUpTimer);
  KillTimer(this, kDownTimer);
}

void TCustomCxNumEdit::SetStyle(TCxEditBtnStyle style) {
  if (style == style_) return;
  style_ = style;
  // The timers stop first, as a button deleted while held could no longer stop its own.
  if (style_ == TCxEditBtnStyle::csNone) {
    KillTimer(this, kUpTimer);
    KillTimer(this, kDownTimer);
    delete up_;
    delete down_;
    // Null stands for having no buttons: PlaceButtons and Tick test for it, and the next SetStyle
    // creates a new pair because of it.
    up_ = down_ = nullptr;
  } else if (!up_) {
    CreateButtons();
  }
  if (up_) {
    // The arrows follow how the pair is stacked, not the side it sits on: csLeft and csRight put
    // one above the other and point up and down, while csTop and csBottom put them side by side.
    const bool vertical = style_ == TCxEditBtnStyle::csLeft || style_ == TCxEditBtnStyle::csRight ||
                          style_ == TCxEditBtnStyle::csVert;
    up_->SetDirection(vertical ? TArrowDirection::Up : TArrowDirection::Right);
    down_->SetDirection(vertical ? TArrowDirection::Down : TArrowDirection::Left);
  }
  Relayout();
  PlaceButtons();
}

void TCustomCxNumEdit::SetMargin(int margin) {
  if (margin == margin_) return;
  margin_ = margin;
  Relayout();
  PlaceButtons();
}

void TCustomCxNumEdit::CreateButtons() {
  up_ = new TCustomScrollButton(this);
  down_ = new TCustomScrollButton(this);
  // The timer id also names the button: every later step takes kUpTimer as stepping up and the
  // other id as stepping down.
  up_->OnPress = [this] { ButtonPressed(kUpTimer); };
  down_->OnPress = [this] { ButtonPressed(kDownTimer); };
  up_->OnRelease = [this] { ButtonReleased(kUpTimer); };
  down_->OnRelease = [this] { ButtonReleased(kDownTimer); };
  up_->show();
  down_->show();
}

// With arrows 16 wide and a margin of 2, csRight reserves 18 on the right and csHorz 18 on each
// side. PlaceButtons fills only the outer 16, which leaves the gap.
void TCustomCxNumEdit::GetMargins(int& left, int& top, int& right, int& bottom) const {
  left = top = right = bottom = 0;
  switch (style_) {
    case TCxEditBtnStyle::csNone: return;
    case TCxEditBtnStyle::csLeft: left = arrowWidth_ + margin_; break;
    case TCxEditBtnStyle::csRight: right = arrowWidth_ + margin_; break;
    case TCxEditBtnStyle::csTop: top = arrowHeight_ + margin_; break;
    case TCxEditBtnStyle::csBottom: bottom = arrowHeight_ + margin_; break;
    case TCxEditBtnStyle::csHorz: left = right = arrowWidth_ + margin_; break;
    case TCxEditBtnStyle::csVert: top = bottom = arrowHeight_ + margin_; break;
  }
}

void TCustomCxNumEdit::PlaceButtons() {
  if (!up_) return;
  const int w = width();
  const int h = height();
  switch (style_) {
    case TCxEditBtnStyle::csNone: break;
    case TCxEditBtnStyle::csLeft:
      up_->setGeometry(0, 0, arrowWidth_, h / 2);
      // The second button takes what the halving leaves: a height of 25 gives 12 and 13, so no row
      // stays uncovered.
      down_->setGeometry(0, h / 2, arrowWidth_, h - h / 2);
      break;
    case TCxEditBtnStyle::csRight:
      up_->setGeometry(w - arrowWidth_, 0, arrowWidth_, h / 2);
      down_->setGeometry(w - arrowWidth_, h / 2, arrowWidth_, h - h / 2);
      break;
    case TCxEditBtnStyle::csTop:
      down_->setGeometry(0, 0, w / 2, arrowHeight_);
      up_->setGeometry(w / 2, 0, w - w / 2, arrowHeight_);
      break;
    case TCxEditBtnStyle::csBottom:
      down_->setGeometry(0, h - arrowHeight_, w / 2, arrowHeight_);
      up_->setGeometry(w / 2, h - arrowHeight_, w - w / 2, arrowHeight_);
      break;
    case TCxEditBtnStyle::csHorz:
      down_->setGeometry(0, 0, arrowWidth_, h);
      up_->setGeometry(w - arrowWidth_, 0, arrowWidth_, h);
      break;
    case TCxEditBtnStyle::csVert:
      up_->setGeometry(0, 0, w, arrowHeight_);
      down_->setGeometry(0, h - arrowHeight_, w, arrowHeight_);
      break;
  }
}

void TCustomCxNumEdit::resizeEvent(QResizeEvent* event) {
  TComplexEdit::resizeEvent(event);
  PlaceButtons();
}

// The first step comes at once. Clearing repeating_ makes the next tick the one that shortens the
// interval, so a held button steps at 0, 500, 550 and 600 ms.
void TCustomCxNumEdit::ButtonPressed(uint32_t timer) {
  repeating_ = false;
  SetTimer(this, timer, kFirstDelay);
  if (timer == kUpTimer)
    numEdit_->StepUp();
  else
    numEdit_->StepDown();
}

void TCustomCxNumEdit::ButtonReleased(uint32_t timer) {
  KillTimer(this, timer);
  repeating_ = false;
}

void TCustomCxNumEdit::Tick(uint32_t timer) {
  // The first tick sets the same timer again at the short interval, then goes on to step like the
  // later ones.
  if (!repeating_) {
    repeating_ = true;
    SetTimer(this, timer, kRepeatInterval);
  }
  // Only while the pointer is on the held button.
  TCustomScrollButton* button = timer == kUpTimer ? up_ : down_;
  // The timer is left running, so the steps resume when the button reads as pressed again.
  if (!button || !button->Pressed()) return;
  if (timer == kUpTimer)
    numEdit_->StepUp();
  else
    numEdit_->StepDown();
}

// Only the two repeat timers are taken here; other timers and messages go on to the base class.
bool TCustomCxNumEdit::event(QEvent* event) {
  if (TMessage* message = MessageOf(event)) {
    if (message->Msg == WM_TIMER && (message->WParam == kUpTimer || message->WParam == kDownTimer)) {
      ListGuard("repeat", [&] { Tick(static_cast<uint32_t>(message->WParam)); });
      return true;
    }
  }
  return TComplexEdit::event(event);
}

}  // namespace qm
