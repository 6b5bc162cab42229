// The tool windows' lists in the environment's font and window colour.
#include "ide/ToolListLook.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFont>
#include <QPalette>

#include "ide/GlobalObjects.h"
#include "platform/gui/Color.h"

namespace qm {

QPalette ToolListPalette(const QPalette& palette) {
  QPalette result = palette;
  // Without the options object the desktop's colour is used, as when the user asks for it.
  const bool ownColor = EnvironmentOption && !EnvironmentOption->UseDefWinColor;
  // The default comes from the application's palette, not the one passed in, which may still hold
  // an earlier own colour.
  result.setColor(QPalette::Base, ownColor ? ToQColor(EnvironmentOption->WinBackColor)
                                           : QApplication::palette().color(QPalette::Base));
  return result;
}

void ApplyToolListLook(QAbstractItemView& list, const QFont& font) {
  list.setFont(font);
  list.setPalette(ToolListPalette(list.palette()));
  list.viewport()->update();
}

}  // namespace qm
