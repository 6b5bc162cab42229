/*
 * Sends the station form messages about a window, whose pointer travels as WPARAM and is cast back
 * by WindowOfLifeMessage.
 */
#include "ui/WindowLifeMessages.h"

#include "platform/gui/Message.h"
#include "ui/StationForm.h"

namespace qm {

void TellStation(uint32_t msg, QWidget* window) {
  if (TStationForm* station = StationForm()) SendMessage(station, msg, reinterpret_cast<WPARAM>(window), 0);
}

QWidget* WindowOfLifeMessage(uintptr_t wParam) { return reinterpret_cast<QWidget*>(wParam); }

}  // namespace qm
