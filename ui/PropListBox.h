// The property list as windows place it: everything of TCustomPropListBox, nothing added.
#pragma once

#include "ui/CustomPropListBox.h"

namespace qm {

class TPropListBox : public TCustomPropListBox {
public:
  using TCustomPropListBox::TCustomPropListBox;
};

}  // namespace qm
