// A kernel's way to its font width table.
#include "editor/window/FontTableInterface.h"

namespace qm {

// Holds one reference on the current width table and gives it back on destruction, so the manager
// must outlive this object.
TFontTableInterface::TFontTableInterface(TFontInfoManager& manager) : manager_(manager) {}

TFontTableInterface::~TFontTableInterface() {
  if (table_) manager_.Release(table_);
}

void TFontTableInterface::SetFont(const TLogFont& font, const std::string& emulationKey) {
  // Acquired before the release below: with unchanged keys, a sole user would otherwise free the
  // table and have it made anew.
  TFontWidthTable* next = manager_.Acquire(MakeFontKey(font), emulationKey, setup_);
  if (table_) manager_.Release(table_);
  table_ = next;
  font_ = font;
  emulationKey_ = emulationKey;
}

}  // namespace qm
