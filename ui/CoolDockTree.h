// The arrangement of the windows docked in a docking bar: a tree of frames whose leaves hold
// one window each and whose inner frames stack their children or put them side by side, with a
// splitter between each two. The tree inserts and removes windows, lays them out in the bar's
// client area with a minimum size each, and knows where captions, close buttons and splitters
// lie. It only compares the windows; whether one shows comes from the bar.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QPoint>
#include <QRect>

#include "platform/gui/Align.h"
#include "ui/DockLayoutStream.h"

namespace qm {

class TDockControl;
class TCoolDockTree;

class TCoolDockFrame {
public:
  TCoolDockFrame* Parent = nullptr;
  // Leaves only.
  TDockControl* Control = nullptr;
  // Inner frames only, in order from the top (left).
  std::vector<std::unique_ptr<TCoolDockFrame>> Children;
  TDockOrientation Orientation = TDockOrientation::Leaf;
  // In the bar's client coordinates.
  QRect Bounds;
  // The offset, from the parent's top (left), of the splitter just before this frame; unused
  // for the first child.
  int Size = 0;
  // Leaves: the caption bar, its close button and the window's place.
  QRect CaptionRect;
  QRect ButtonRect;
  QRect ControlRect;
  // The splitter just before this frame, empty for the first visible child.
  QRect SplitterRect;

  bool IsLeaf() const { return Orientation == TDockOrientation::Leaf; }
  int IndexInParent() const;
};

// What lies under a point of the bar.
struct TCoolDockHit {
  enum class TPart { None, Caption, Button, Splitter, Client };
  TPart Part = TPart::None;
  TCoolDockFrame* Frame = nullptr;
};

class TCoolDockTree {
public:
  using TVisible = std::function<bool(const TDockControl*)>;
  // Measures the close button inside a caption bar.
  using TMeasureButton = std::function<QRect(QRect captionRect)>;

  TCoolDockTree();
  ~TCoolDockTree();
  TCoolDockTree(const TCoolDockTree&) = delete;
  TCoolDockTree& operator=(const TCoolDockTree&) = delete;

  // A vertical bar (left or right) runs captions across the top of each window; a horizontal
  // one (top or bottom) down each window's left side.
  bool Vertical = true;
  int CaptionHeight = 12;
  int SplitterWidth = 4;
  TVisible IsVisible;
  TMeasureButton MeasureButton;

  TCoolDockFrame* Root() const { return root_.get(); }
  TCoolDockFrame* FrameOf(const TDockControl* control) const;
  // The docked windows in tree order.
  std::vector<TDockControl*> Controls() const;
  int ControlCount() const { return static_cast<int>(Controls().size()); }

  // Puts control beside dropControl's frame (the whole tree when null or not here) on side,
  // then lays the tree out. The first window takes clientRect.
  void Insert(TDockControl* control, TAlign side, const TDockControl* dropControl, QRect clientRect);
  // Takes the window out; a parent left with one child collapses into it. False when not here.
  bool Remove(const TDockControl* control);
  // Puts control into an existing leaf (which must have none).
  void Replace(TCoolDockFrame* leaf, TDockControl* control);
  // Gives the tree a new root (null empties it).
  void SetRoot(std::unique_ptr<TCoolDockFrame> root);

  bool FrameVisible(const TCoolDockFrame* frame) const;
  int MinWidth(const TCoolDockFrame* frame) const;
  int MinHeight(const TCoolDockFrame* frame) const;

  // Lays the whole tree out in rect.
  void Layout(QRect rect);
  // Lays frame out again in its bounds.
  void LayoutFrame(TCoolDockFrame* frame);

  // The preview of a drop beside dropControl on side, in bar coordinates; clientRect is the
  // bar's client area.
  QRect DockRect(const TDockControl* dropControl, TAlign side, QRect clientRect) const;

  // Builds frames from a stored layout: each leaf's name goes through resolve (null: the frame
  // is dropped, as is a window already placed); an inner frame left without children is
  // dropped, one left with a single child becomes that child, and children of its own
  // orientation give it their children. leaves gets every leaf made with its stored visibility.
  std::unique_ptr<TCoolDockFrame> FromLayout(const TDockLayoutFrame& stored,
                                             const std::function<TDockControl*(const std::string&)>& resolve,
                                             std::vector<std::pair<TCoolDockFrame*, bool>>& leaves) const;

  TCoolDockHit HitTest(QPoint point) const;
  // The frame whose leaf (caption included) holds point, null when none.
  TCoolDockFrame* LeafAt(QPoint point) const;

  // The positions a splitter before frame may take (from the top or left of the bar), the
  // lowest first; the highest is never below the lowest.
  std::pair<int, int> SplitterRange(const TCoolDockFrame* frame) const;
  // Moves the splitter before frame to position (clamped) and lays its parent out again.
  void MoveSplitter(TCoolDockFrame* frame, int position);
  // Whether the splitter before frame runs across (between stacked frames) rather than down.
  static bool SplitsStacked(const TCoolDockFrame* frame);

private:
  void LayoutInner(TCoolDockFrame* frame);
  void LayoutLeaf(TCoolDockFrame* frame);
  void Collapse(TCoolDockFrame* parent);
  QRect DefaultButton(QRect caption) const;

  std::unique_ptr<TCoolDockFrame> root_;
};

// The rectangle halved towards side (a side of None keeps it whole).
QRect HalfTowards(QRect rect, TAlign side);
// The stored form of frames; name gives each window's component name.
TDockLayoutFrame LayoutFromFrames(const TCoolDockFrame& frame, const std::function<std::string(const TDockControl*)>& name,
                                  const TCoolDockTree::TVisible& visible);

}  // namespace qm
