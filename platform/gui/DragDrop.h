// Drag and drop between widgets and with other programs: starting a drag with a data object,
// and widgets that take drops through a drop target.
#pragma once

#include <memory>

#include <Qt>

#include "platform/gui/DataObject.h"
#include "platform/gui/DropSource.h"
#include "platform/gui/DropTarget.h"

class QWidget;

namespace qm {

Qt::DropActions ActionsOfEffect(uint32_t effect);
uint32_t EffectOfActions(Qt::DropActions actions);

// Runs the drag until the button is released (DRAGDROP_S_DROP, effect = what the target
// did) or the drag is cancelled (DRAGDROP_S_CANCEL, effect DROPEFFECT_NONE).
HRESULT DoDragDrop(const std::shared_ptr<TDataObject>& data, TDropSource& source, uint32_t okEffects,
                   QWidget* dragSource, uint32_t& effect);

// The widget takes drops through the target from now on (a previous target is revoked).
void RegisterDragDrop(QWidget* widget, std::shared_ptr<TDropTarget> target);
void RevokeDragDrop(QWidget* widget);

}  // namespace qm
