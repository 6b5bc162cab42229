// Fades of top-level windows from one opacity to another over a short time. All running fades
// are stepped together by one timer at 50 Hz. Opacity changes only where a compositing
// manager runs; elsewhere every operation does nothing and callers show their windows plainly.
// GUI thread only.
#pragma once

#include <cstdint>

class QWidget;

namespace qm {

// Called once when a window's fade has ended, with the data given with it.
using TFadeEndProc = void (*)(QWidget* wnd, intptr_t data);

// What the fades need of the desktop; tests put their own in its place.
class TFadeDesktop {
public:
  virtual ~TFadeDesktop() = default;
  // Window opacity shows on the screen.
  virtual bool OpacityAvailable() const = 0;
  virtual void SetOpacity(QWidget& wnd, uint8_t alpha) = 0;
};

// Null: the real desktop again.
void SetFadeDesktop(TFadeDesktop* desktop);

// The length of a fade when none is given, in milliseconds.
inline constexpr int32_t kDefaultFadeTime = 200;

bool IsFadeAvailable();
// A window that is no longer layered is fully opaque again.
void SetLayered(QWidget* wnd, bool on);
void SetWindowAlpha(QWidget* wnd, uint8_t alpha);
void StartFade(QWidget* wnd, uint8_t fromAlpha, uint8_t toAlpha);
// A window that already fades keeps its start time and length; only its end points change.
void StartFadeEx(QWidget* wnd, uint8_t fromAlpha, uint8_t toAlpha, int32_t duration);
void FadeInWindow(QWidget* wnd);
// Stops the window's fade where it is, without its end procedure.
void CancelFade(QWidget* wnd);
void SetFadeEndProc(QWidget* wnd, TFadeEndProc proc, intptr_t data);
// An end procedure that makes the window an ordinary one again.
void ClearLayeredProc(QWidget* wnd, intptr_t data);

// The windows that fade now.
int32_t RunningFadeCount();

}  // namespace qm
