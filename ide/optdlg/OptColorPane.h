// The colour fields of the option pages, made in one place: a colour pane whose "Other Color..."
// row opens the non-native colour dialog.
#pragma once

#include "ui/ColorPane.h"
// ColorPane.h reads the palette window's type in its inline accessors.
#include "ui/ColorPaneFloatWindow.h"

namespace qm {


inline TColorPane* NewColorPane(QWidget* parent, const char* name) {
  auto* pane = new TColorPane(parent);
  pane->setObjectName(QString::fromLatin1(name));
  // The pane has no size of its own to offer a layout: the pages show it as a wide swatch.
  pane->setFixedSize(48, 20);
  pane->OnClickOtherBtn = [pane] {
    TColor color = pane->Color();
    if (PickOtherColor(pane->window(), color)) pane->SetColor(color);
  };
  return pane;
}

}  // namespace qm
