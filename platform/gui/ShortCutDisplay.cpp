// Shortcut words as the text menus show.
#include "platform/gui/ShortCutDisplay.h"

#include <QKeySequence>

namespace qm {

QString ShortCutDisplayText(TShortCut shortCut) {
  // The low byte is the virtual key and the sc bits are tested apart from it. The key's own
  // modifiers from the layout are kept and the shortcut's are added to them.
  const TQtKeyStroke stroke = QtKeyFromVirtualKey(static_cast<TVirtualKey>(shortCut & 0xFF), CurrentKeyboardLayout());
  if (stroke.Key == 0) return {};
  Qt::KeyboardModifiers modifiers = stroke.Modifiers;
  if (shortCut & scShift) modifiers |= Qt::ShiftModifier;
  if (shortCut & scCtrl) modifiers |= Qt::ControlModifier;
  if (shortCut & scAlt) modifiers |= Qt::AltModifier;
  return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(stroke.Key))).toString(QKeySequence::NativeText);
}

}  // namespace qm
