// The editor window of the IDE's pages.
#include "editor/window/MOXWindowEx.h"

#include "editor/draw/DrawAnalyzerEmu.h"
#include "editor/draw/EditorDrawEmu.h"
#include "editor/window/FontEmulationMeasurers.h"

namespace qm {

// Adds a background picture, a back slash and slashed zero, and palette colours to the editor
// window. The picture and the switches are kept here and copied into the drawers, so they outlast
// a change of drawer. The back slash also alters character widths while the editor drawer
// emulates, so it is part of the emulation identifier that RebuildEmulation compares with the
// kernel's key. The defaults are installed from this constructor because virtual calls made while
// the base is being built would not reach the Create overrides here.
TMOXWindowEx::TMOXWindowEx(QWidget* parent) : TMOXWindow(parent, TDeferDefaults{}) { InstallDefaults(); }

std::unique_ptr<TBackDraw> TMOXWindowEx::CreateBackDraw() {
  auto drawer = std::make_unique<TBackDrawTexture>();
  drawer->SetBitmap(bitmap_);
  return drawer;
}

std::unique_ptr<TEditorDraw> TMOXWindowEx::CreateEditorDraw() { return std::make_unique<TEditorDrawEmu>(); }

std::unique_ptr<TDrawAnalyzer> TMOXWindowEx::CreateDrawAnalyzer() {
  auto analyzer = std::make_unique<TDrawAnalyzerEmu>();
  analyzer->SetBackSlash(backSlash_);
  analyzer->SetZeroSlash(zeroSlash_);
  return analyzer;
}

void TMOXWindowEx::SetBitmap(const QImage& bitmap) {
  bitmap_ = bitmap;
  // A drawer lent by the host is left alone; the picture then waits for the next one
  // CreateBackDraw makes.
  if (OwnsBackDraw())
    if (auto* texture = dynamic_cast<TBackDrawTexture*>(BackDraw())) texture->SetBitmap(bitmap_);
  InvalidatePanes();
}

void TMOXWindowEx::CopySwitches() {
  if (!analyzerEmulates_) return;
  // The flag stands for the dynamic_cast in SetDrawAnalyzer, so this cast holds only while changes
  // of analyzer go through that override.
  auto* analyzer = static_cast<TDrawAnalyzerEmu*>(DrawAnalyzer());
  analyzer->SetBackSlash(backSlash_);
  analyzer->SetZeroSlash(zeroSlash_);
}

void TMOXWindowEx::SetBackSlash(bool on) {
  if (on == backSlash_) return;
  backSlash_ = on;
  CopySwitches();
  RebuildEmulation();
}

void TMOXWindowEx::SetZeroSlash(bool on) {
  if (on == zeroSlash_) return;
  zeroSlash_ = on;
  CopySwitches();
  // The zero is not part of the emulation identifier, so a repaint is enough.
  InvalidatePanes();
}

void TMOXWindowEx::SetDrawAnalyzer(TDrawAnalyzer* analyzer) {
  TMOXWindow::SetDrawAnalyzer(analyzer);
  // Asks the analyzer now in place, not the argument: for null the base has just made a default.
  analyzerEmulates_ = dynamic_cast<TDrawAnalyzerEmu*>(DrawAnalyzer()) != nullptr;
  CopySwitches();
}

void TMOXWindowEx::SetEditorDraw(TEditorDraw* drawer) {
  TMOXWindow::SetEditorDraw(drawer);
  const bool emulates = dynamic_cast<TEditorDrawEmu*>(EditorDraw()) != nullptr;
  if (emulates == drawerEmulates_) return;
  // Stored before the rebuild, because SlashEmulated reads it when the identifier is made.
  drawerEmulates_ = emulates;
  if (backSlash_) RebuildEmulation();
}

void TMOXWindowEx::SetPaletteBackColor(int index, TColor color) {
  if (index == 0) {
    Config().SetBackColor(color);
  } else if (auto* drawer = dynamic_cast<TEditorDrawEx*>(EditorDraw())) {
    // The window keeps no copy of this colour, so a drawer set later does not receive it from
    // here.
    drawer->SetBackPalette(index, color);
  }
}

void TMOXWindowEx::SetPaletteTextColor(int index, TColor color) {
  if (index == 0) {
    Config().SetTextColor(color);
  } else if (auto* drawer = dynamic_cast<TEditorDrawEx*>(EditorDraw())) {
    drawer->SetTextPalette(index, color);
  }
}

std::string TMOXWindowEx::GetEmulationID() const {
  std::string id = TMOXWindow::GetEmulationID();
  // This must depend on the same condition as GetEmulation, or tables of different widths would
  // share one key.
  if (SlashEmulated()) id += "BSE";
  return id;
}

std::unique_ptr<TCharWidthMeasurer> TMOXWindowEx::GetEmulation(const QFont& font) {
  std::unique_ptr<TCharWidthMeasurer> inner = TMOXWindow::GetEmulation(font);
  if (!SlashEmulated()) return inner;
  // With fixed emulation the slash measurer wraps the cell measurer; without it the base gives
  // null and the font alone is measured.
  if (inner) return std::make_unique<TSlashAsSlashMeasurer>(std::move(inner));
  return std::make_unique<TSlashWidthMeasurer>(font);
}

}  // namespace qm
