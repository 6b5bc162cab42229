// The desktop's clock and double-click settings.
#include "editor/window/DesktopMouseSystem.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>

#include "platform/gui/TickClock.h"

namespace qm {

// Answers the editor's mouse timing from the tick clock and Qt's style hints, which are read on
// each call rather than kept.
uint32_t TDesktopMouseSystem::TickCount() const { return GetTickCount(); }

uint32_t TDesktopMouseSystem::DoubleClickTime() const {
  // A negative hint counts as 0; clamped after the cast, -1 would become 4294967295.
  return static_cast<uint32_t>(std::max(QGuiApplication::styleHints()->mouseDoubleClickInterval(), 0));
}

int32_t TDesktopMouseSystem::DoubleClickWidth() const {
  return std::max(QGuiApplication::styleHints()->mouseDoubleClickDistance(), 0);
}

int32_t TDesktopMouseSystem::DoubleClickHeight() const { return DoubleClickWidth(); }

}  // namespace qm
