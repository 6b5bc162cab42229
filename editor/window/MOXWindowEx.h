// The editor window of the IDE's pages: a background picture, the back slash and slashed zero
// of the cell-emulating drawers, and the palettes of the IDE's colour settings.
#pragma once

#include <QImage>

#include "editor/window/MOXWindow.h"

namespace qm {

class TMOXWindowEx : public TMOXWindow {
public:
  explicit TMOXWindowEx(QWidget* parent = nullptr);

  const QImage& Bitmap() const { return bitmap_; }
  // Painted under the text by the window's own background drawer.
  void SetBitmap(const QImage& bitmap);
  // A real back slash instead of the yen sign a Japanese font draws; with the emulating
  // drawer it is as wide as "/".
  bool BackSlash() const { return backSlash_; }
  void SetBackSlash(bool on);
  bool ZeroSlash() const { return zeroSlash_; }
  void SetZeroSlash(bool on);
  bool AnalyzerEmulates() const { return analyzerEmulates_; }
  bool DrawerEmulates() const { return drawerEmulates_; }

  void SetDrawAnalyzer(TDrawAnalyzer* analyzer) override;
  void SetEditorDraw(TEditorDraw* drawer) override;

  // Index 0 is the configuration's colour; the others are entries of the editor drawer's
  // palette, ignored when the drawer has none.
  void SetPaletteBackColor(int index, TColor color);
  void SetPaletteTextColor(int index, TColor color);

  std::string GetEmulationID() const override;
  std::unique_ptr<TCharWidthMeasurer> GetEmulation(const QFont& font) override;

protected:
  std::unique_ptr<TBackDraw> CreateBackDraw() override;
  std::unique_ptr<TEditorDraw> CreateEditorDraw() override;
  std::unique_ptr<TDrawAnalyzer> CreateDrawAnalyzer() override;

private:
  bool SlashEmulated() const { return backSlash_ && drawerEmulates_; }
  void CopySwitches();

  QImage bitmap_;
  bool backSlash_ = false;
  bool zeroSlash_ = false;
  // The current draw analyzer and editor drawer are the emulating kinds.
  bool analyzerEmulates_ = true;
  bool drawerEmulates_ = true;
};

}  // namespace qm
