// A kernel's font on the process's font width tables: keeps the kernel's logical font, measures
// on a one-pixel canvas with the table's font and answers widths from the table.
#pragma once

#include <memory>
#include <string>

#include <QImage>

#include "editor/control/KernelFont.h"
#include "editor/window/FontTableInterface.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/LogFont.h"

namespace qm {

class TMOXKernel;

class TFontTableKernelFont : public TKernelFont {
public:
  // Makes the font, hands it to the kernel (which owns it from then on) and returns it.
  static TFontTableKernelFont& Install(TMOXKernel& kernel, TFontInfoManager& manager = TFontInfoManager::Instance());

  // Keeps a copy with normal weight and no italic, underline or strike-out; when that differs
  // from the kept font the kernel measures it anew. False when nothing changed.
  bool SetLogFont(const TLogFont& font);
  const TLogFont& LogFont() const { return logFont_; }
  // The set-up of emulated cell widths for tables made from now on.
  void SetEmulation(TEmulationSetup setup);
  TFontTableInterface& Tables() { return tables_; }

  void Apply(const std::string& emulationKey) override;
  TKernelFontMetrics Metrics() override;
  intptr_t Handle() override;
  int32_t GetCharWidth(char16_t ch) override;
  int64_t GetCharWidths(const char16_t* units, int32_t count, uint16_t* widths) override;
  // The table's stored widths, units not measured yet marked to be asked for.
  const uint16_t* WidthTable() override;

private:
  TFontTableKernelFont(TMOXKernel& kernel, TFontInfoManager& manager);

  TMOXKernel& kernel_;
  TFontTableInterface tables_;
  TLogFont logFont_;
  QImage device_;
  std::unique_ptr<TCanvas> canvas_;
};

}  // namespace qm
