// The pixel width of every UTF-16 code unit in one font, measured once on first use and
// shared by every kernel that uses the same font and emulation.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QFont>

#include "editor/window/DesignAdvances.h"
#include "editor/window/FontKey.h"

namespace qm {

class TCanvas;

// An emulation's own way of measuring (installed by its set-up); it goes with its table.
class TCharWidthMeasurer {
public:
  virtual ~TCharWidthMeasurer() = default;
  virtual int Measure(TCanvas& dc, char16_t unit) = 0;
};

// Called once when a table with a non-empty emulation key is made, with the table's font;
// may return no measurer.
using TEmulationSetup = std::function<std::unique_ptr<TCharWidthMeasurer>(const QFont& font)>;

class TFontWidthTable {
public:
  TFontWidthTable(const TFontKey& key, std::string emulationKey, const TEmulationSetup& setup);
  // Deleted because kernels share a table by its address.
  TFontWidthTable(const TFontWidthTable&) = delete;
  TFontWidthTable& operator=(const TFontWidthTable&) = delete;

  // The stored width, or, the first time, the emulation's measure or the extent of the unit on
  // dc (which holds this table's font), stored for every later call.
  int Width(TCanvas& dc, char16_t unit);
  // Width of each of count units, measuring those met for the first time; their sum.
  int64_t Widths(TCanvas& dc, const char16_t* units, int32_t count, uint16_t* widths);
  // Every unit's stored width, TCharWidthSource::kAskWidth where none is stored yet: row breaking
  // reads it as a width source's table. It stays at this address as long as the table lives.
  const uint16_t* StoredWidths() const { return widths_.get(); }

  const TFontKey& Key() const { return key_; }
  const std::string& EmulationKey() const { return emulationKey_; }
  const QFont& Font() const { return font_; }

private:
  friend class TFontInfoManager;

  // The unit's extent on dc, which holds font_.
  int FontAdvance(TCanvas& dc, char16_t unit);

  TFontKey key_;
  std::string emulationKey_;
  QFont font_;
  std::unique_ptr<TCharWidthMeasurer> measurer_;
  // Found on the first measure without a measurer.
  std::shared_ptr<const TDesignAdvances> designAdvances_;
  // TCharWidthSource::kAskWidth until measured.
  std::unique_ptr<uint16_t[]> widths_;
  // Kept apart from the widths: any width, kAskWidth too, is a measurement.
  std::unique_ptr<std::bitset<65536>> measured_;
  int references_ = 0;
};

}  // namespace qm
