// The status bar's progress bar as its host sees it: shown in a panel of its own between the
// position panels and the text, moved by its position.
#pragma once

#include <cstdint>

namespace qm {

class TEditorStatusBar;

class TInnerProgressBar {
public:
  static constexpr int32_t kDefaultWidth = 150;

  // Made by the bar, which it drives; it lives exactly as long as the bar.
  explicit TInnerProgressBar(TEditorStatusBar& bar) : bar_(bar) {}
  // Deleted because the bar hands out the one it owns.
  TInnerProgressBar(const TInnerProgressBar&) = delete;
  TInnerProgressBar& operator=(const TInnerProgressBar&) = delete;

  // Showing inserts the progress panel before the text panel; hiding removes it again.
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // The progress panel's width; a negative width counts as 0.
  int32_t Width() const { return width_; }
  void SetWidth(int32_t width);

  // These act on the progress control at once.
  int32_t Min() const;
  void SetMin(int32_t min);
  int32_t Max() const;
  void SetMax(int32_t max);
  int32_t Position() const;
  // A position outside the range is taken as the nearer end of it.
  void SetPosition(int32_t position);

private:
  TEditorStatusBar& bar_;
  bool visible_ = false;
  int32_t width_ = kDefaultWidth;
};

}  // namespace qm
