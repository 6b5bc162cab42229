// The bands of a control bar in rows: where each docked control's frame sits, which band starts
// a row, how a row that overflows closes its gaps, shrinks its bands and wraps, and where a
// moved control lands. Plain C++ in row space: rows run along x and stack along y; a vertical
// bar hands in its rectangles transposed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qm {

struct TBandBounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int Right() const { return left + width; }
  int Bottom() const { return top + height; }
  bool Contains(int x, int y) const { return x >= left && x < Right() && y >= top && y < Bottom(); }
  bool operator==(const TBandBounds&) const = default;
};

// The margins of a band's frame around its control; the wide one holds the grabber.
struct TBandInsets {
  int left = 11;
  int top = 2;
  int right = 2;
  int bottom = 2;
  bool operator==(const TBandInsets&) const = default;
};

// What the rows need of one docked control, in row space.
struct TBandControl {
  const void* control = nullptr;
  TBandBounds bounds;
  bool visible = true;
  // The narrowest the control may be made along the row.
  int minWidth = 0;
};

struct TBand {
  const void* control = nullptr;
  TBandInsets insets;
  bool visible = true;
  bool startsRow = false;
  int originX = 0;
  int originY = 0;
  int width = 0;   // along the row, frame included
  int height = 0;  // across the row
  int rowCount = 1;
  // The band of the row above when this one carries a further row of a tall control.
  TBand* rowAbove = nullptr;
  TBand* rowBelow = nullptr;
  bool workStartsRow = false;
  int workX = 0;
  int workY = 0;
  int workWidth = 0;
  bool IsSubBand() const { return rowAbove != nullptr; }
};

// A control whose frame the layout changed, with its new bounds in row space.
struct TBandPlacement {
  const void* control = nullptr;
  TBandBounds bounds;
};

class TControlBarRows {
public:
  TControlBarRows() = default;
  // Deleted so the bands' row links never point into a copy.
  TControlBarRows(const TControlBarRows&) = delete;
  TControlBarRows& operator=(const TControlBarRows&) = delete;

  int RowSize() const { return rowSize_; }
  // A row size below 1 would divide by zero when a frame is cut into rows.
  void SetRowSize(int rowSize) { rowSize_ = rowSize < 1 ? 1 : rowSize; }
  bool RowSnap() const { return rowSnap_; }
  void SetRowSnap(bool rowSnap) { rowSnap_ = rowSnap; }
  const TBandInsets& DefaultInsets() const { return defaultInsets_; }
  void SetDefaultInsets(const TBandInsets& insets) { defaultInsets_ = insets; }

  // May change a band's insets and the rows it spans (0 counts as 1).
  std::function<void(const void* control, TBandInsets& insets, int& rowCount)> OnBandInfo;
  // May change the rectangle proposed for a band's frame.
  std::function<void(const void* control, TBandBounds& frame)> OnBandMove;

  // One layout pass over the bar's controls in child order. moving is the control that caused
  // it (moved, resized or dropped), taken out and put in again at its bounds; null for none.
  // Returns the controls whose frames changed, with their new bounds.
  std::vector<TBandPlacement> Layout(std::span<const TBandControl> controls, int clientWidth, const void* moving);
  // The control left the bar: its band and sub-bands go, its row start passes on.
  void Remove(const void* control);
  void Clear();
  // The bands take their controls' present positions and their last layout's row starts.
  void FixBandPositions(std::span<const TBandControl> controls);

  const std::vector<std::unique_ptr<TBand>>& Bands() const { return bands_; }
  TBand* FindBand(const void* control) const;
  // The first visible top-level band whose frame (the control's bounds grown by the insets)
  // holds the point, or null.
  TBand* BandAt(std::span<const TBandControl> controls, int x, int y) const;
  // The deepest point a visible top-level band reaches: its working top plus its control's
  // height and its insets across the row; 0 without one.
  int ExtentAcross(std::span<const TBandControl> controls) const;
  // The rows as text, one line per row: "name@left,top+width" per visible band, as last laid out.
  std::string Describe(const std::function<std::string(const void*)>& nameOf) const;
  // Throws when the list breaks its rules.
  void CheckInvariants() const;

private:
  void UpdateBands(std::span<const TBandControl> controls, const void* moving);
  void InsertBand(const TBandControl& control, bool move);
  void RemoveAt(size_t index);
  // Lays out the row [first, last) at rowTop; returns the row's bottom, or -1 when it wrapped.
  int LayoutRow(size_t first, size_t last, int rowTop, int clientWidth,
                const std::vector<const TBandControl*>& controlOf);
  size_t RowEnd(size_t first) const;

  std::vector<std::unique_ptr<TBand>> bands_;
  int rowSize_ = 26;
  bool rowSnap_ = true;
  TBandInsets defaultInsets_;
};

}  // namespace qm
