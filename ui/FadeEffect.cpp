// The list of running fades and the timer that steps them. The steps only set opacities; the
// event loop goes on as usual between them, so input, painting and quitting are never held up.
#include "ui/FadeEffect.h"

#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/gui/Message.h"
#include "platform/gui/TickClock.h"
#include "platform/gui/WindowTimer.h"
#include "platform/gui/Compositing.h"

namespace qm {

namespace {

// The stepper runs one timer, so event() treats a timer message as a step without looking at its
// number.
constexpr uint32_t kStepTimerId = 1;
// About 60 Hz, on a whole number of milliseconds that divides the usual fade lengths.
constexpr uint32_t kStepInterval = 20;

struct TFadeRecord {
  // Becomes null by itself when the window is destroyed; Step() then drops the record without
  // calling the end procedure.
  QPointer<QWidget> Wnd;
  uint8_t FromAlpha = 0;
  uint8_t ToAlpha = 0;
  uint32_t StartTick = 0;
  int32_t Duration = 0;
  TFadeEndProc EndProc = nullptr;
  intptr_t EndData = 0;
};

class TRealFadeDesktop : public TFadeDesktop {
public:
  bool OpacityAvailable() const override { return HasCompositingManager(); }
  // Qt takes opacity from 0.0 to 1.0; dividing by 255.0 keeps the fraction, where an integer
  // division would give 0 for every alpha below 255.
  void SetOpacity(QWidget& wnd, uint8_t alpha) override { wnd.setWindowOpacity(alpha / 255.0); }
};

// Not owned: it has to stay alive until SetFadeDesktop() is given another one or null.
TFadeDesktop* injectedDesktop = nullptr;

TFadeDesktop& Desktop() {
  static TRealFadeDesktop real;
  return injectedDesktop ? *injectedDesktop : real;
}

// Steps every fade on its timer; the timer runs only while fades do.
class TFadeStepper : public QObject {
public:
  static TFadeStepper& Instance() {
    // Made on first use and never deleted, so no destructor of it runs during program exit.
    static auto* stepper = new TFadeStepper;
    return *stepper;
  }

  // Holds one record per fading window, because StartFadeEx() searches before it adds.
  std::vector<TFadeRecord> records;

  // The pointer leads into the vector, so it is good only until a record is added or erased.
  TFadeRecord* Find(const QWidget* wnd) {
    auto found = std::find_if(records.begin(), records.end(), [wnd](const TFadeRecord& r) { return r.Wnd == wnd; });
    return found == records.end() ? nullptr : &*found;
  }

  void Run() { SetTimer(this, kStepTimerId, kStepInterval); }

  bool event(QEvent* event) override {
    if (TMessage* message = MessageOf(event); message && message->Msg == WM_TIMER) {
      Step();
      return true;
    }
    return QObject::event(event);
  }

private:
  // An end procedure may start, change or cancel fades: the list is searched again after it.
  void Step() {
    const uint32_t now = GetTickCount();
    for (size_t i = 0; i < records.size();) {
      TFadeRecord& record = records[i];
      if (!record.Wnd) {
        records.erase(records.begin() + static_cast<ptrdiff_t>(i));
        continue;
      }
      const int32_t duration = std::max(record.Duration, 0);
      // Unsigned subtraction stays right when the tick counter wraps: a start 16 ticks before the
      // wrap and a now 16 ticks after it give 32. The cap at the duration makes a late step land
      // exactly on the end value.
      const uint32_t elapsed = std::min<uint32_t>(now - record.StartTick, static_cast<uint32_t>(duration));
      const int32_t span = int32_t{record.ToAlpha} - int32_t{record.FromAlpha};
      // From 0 to 255 over 200 ms, 100 ms in gives 255 * 100 / 200 = 127; from 255 to 0 it gives
      // 255 - 127 = 128. The product is 64 bits wide because a long duration would overflow 32,
      // and a zero duration must not reach the division.
      const int32_t alpha = duration == 0 ? record.ToAlpha
                                          : record.FromAlpha + static_cast<int32_t>(int64_t{span} * elapsed / duration);
      Desktop().SetOpacity(*record.Wnd, static_cast<uint8_t>(alpha & 0xFF));
      if (elapsed < static_cast<uint32_t>(duration)) {
        ++i;
        continue;
      }
      // Copied and erased before the call: the erase invalidates the reference, and an end
      // procedure that starts a new fade of the same window must get a fresh record. The next
      // record slides into place i, so i stays.
      const TFadeRecord ended = record;
      records.erase(records.begin() + static_cast<ptrdiff_t>(i));
      if (ended.EndProc && ended.Wnd) ended.EndProc(ended.Wnd, ended.EndData);
    }
    // Checked after the end procedures, so a fade started by one of them keeps the timer. It also
    // stops the timer after CancelFade() has emptied the list.
    if (records.empty()) KillTimer(this, kStepTimerId);
  }
};

}  // namespace

void SetFadeDesktop(TFadeDesktop* desktop) { injectedDesktop = desktop; }

bool IsFadeAvailable() { return Desktop().OpacityAvailable(); }

// Turning it on does nothing. Turning it off does not end a running fade, whose next step would
// set the opacity again; as an end procedure it runs when the record is already gone.
void SetLayered(QWidget* wnd, bool on) {
  if (!wnd || on || !IsFadeAvailable()) return;
  Desktop().SetOpacity(*wnd, 255);
}

void SetWindowAlpha(QWidget* wnd, uint8_t alpha) {
  if (wnd && IsFadeAvailable()) Desktop().SetOpacity(*wnd, alpha);
}

void StartFade(QWidget* wnd, uint8_t fromAlpha, uint8_t toAlpha) {
  StartFadeEx(wnd, fromAlpha, toAlpha, kDefaultFadeTime);
}

// Shows the first opacity at once instead of one timer step later. Without a compositing manager
// no record is made, so an end procedure set afterwards is never called.
void StartFadeEx(QWidget* wnd, uint8_t fromAlpha, uint8_t toAlpha, int32_t duration) {
  if (!wnd || !IsFadeAvailable()) return;
  Desktop().SetOpacity(*wnd, fromAlpha);
  TFadeStepper& stepper = TFadeStepper::Instance();
  // The end procedure and its data stay with the record too.
  if (TFadeRecord* record = stepper.Find(wnd)) {
    record->FromAlpha = fromAlpha;
    record->ToAlpha = toAlpha;
    return;
  }
  stepper.records.push_back(TFadeRecord{wnd, fromAlpha, toAlpha, GetTickCount(), duration, nullptr, 0});
  if (stepper.records.size() == 1) stepper.Run();
}

void FadeInWindow(QWidget* wnd) { StartFade(wnd, 0, 255); }

void CancelFade(QWidget* wnd) {
  TFadeStepper& stepper = TFadeStepper::Instance();
  std::erase_if(stepper.records, [wnd](const TFadeRecord& r) { return r.Wnd == wnd; });
}

// Call it after the fade has started; for a window that does not fade it does nothing.
void SetFadeEndProc(QWidget* wnd, TFadeEndProc proc, intptr_t data) {
  if (TFadeRecord* record = TFadeStepper::Instance().Find(wnd)) {
    record->EndProc = proc;
    record->EndData = data;
  }
}

void ClearLayeredProc(QWidget* wnd, intptr_t) { SetLayered(wnd, false); }

int32_t RunningFadeCount() { return static_cast<int32_t>(TFadeStepper::Instance().records.size()); }

}  // namespace qm
