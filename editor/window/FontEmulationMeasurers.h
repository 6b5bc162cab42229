// The measurers of the fixed-pitch emulations: every character takes a half or a full cell,
// chosen by its code or by its real width, and the back slash may take the width of "/".
#pragma once

#include <cstdint>
#include <memory>

#include <QFont>

#include "editor/document/MOXDef.h"
#include "editor/window/FontWidthTable.h"

namespace qm {

struct TEmulationCells {
  int32_t Half = 1;
  int32_t Full = 2;
};

// The half cell by the base pitch, measured in font; never below 1 pixel.
TEmulationCells MeasureEmulationCells(const QFont& font, TFontEmuBasePitch basePitch);

// Every character takes a half or a full cell: by code (rsSJIS: full above 126 except the
// halfwidth katakana) or by width (rsRoundWidth: full for every glyph wider than a half cell).
class TCellRoundingMeasurer : public TCharWidthMeasurer {
public:
  TCellRoundingMeasurer(TEmulationCells cells, TFontEmuRoundStyle style) : cells_(cells), style_(style) {}
  int Measure(TCanvas& dc, char16_t unit) override;

private:
  TEmulationCells cells_;
  TFontEmuRoundStyle style_;
};

// Asks the inner measurer for "/" where it is asked for a back slash, which is drawn as a
// slash-shaped glyph of its own.
class TSlashAsSlashMeasurer : public TCharWidthMeasurer {
public:
  explicit TSlashAsSlashMeasurer(std::unique_ptr<TCharWidthMeasurer> inner) : inner_(std::move(inner)) {}
  int Measure(TCanvas& dc, char16_t unit) override;

private:
  std::unique_ptr<TCharWidthMeasurer> inner_;
};

// Real widths, except that a back slash takes the width of "/" in the table's font.
class TSlashWidthMeasurer : public TCharWidthMeasurer {
public:
  explicit TSlashWidthMeasurer(const QFont& font);
  int Measure(TCanvas& dc, char16_t unit) override;
  int SlashWidth() const { return slashWidth_; }

private:
  int slashWidth_;
};

}  // namespace qm
