// A kernel's way to its font width table: it follows the kernel's font and emulation key.
#pragma once

#include <string>

#include "editor/window/FontInfoManager.h"
#include "platform/gui/LogFont.h"

namespace qm {

class TFontTableInterface {
public:
  explicit TFontTableInterface(TFontInfoManager& manager = TFontInfoManager::Instance());
  ~TFontTableInterface();
  // Deleted because each interface holds one reference on its table.
  TFontTableInterface(const TFontTableInterface&) = delete;
  TFontTableInterface& operator=(const TFontTableInterface&) = delete;

  // The set-up given to tables made for later fonts.
  void SetEmulation(TEmulationSetup setup) { setup_ = std::move(setup); }
  // Takes the table of the font and emulation key, then lets the previous one go.
  void SetFont(const TLogFont& font, const std::string& emulationKey);

  TFontWidthTable* Table() const { return table_; }
  const TLogFont& LogFont() const { return font_; }
  const std::string& EmulationKey() const { return emulationKey_; }

private:
  TFontInfoManager& manager_;
  TEmulationSetup setup_;
  TLogFont font_;
  std::string emulationKey_;
  TFontWidthTable* table_ = nullptr;
};

}  // namespace qm
