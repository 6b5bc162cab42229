// The frame tree of a docking bar: insertion, removal, layout and hit testing.
#include "ui/CoolDockTree.h"

#include <algorithm>
#include <set>

namespace qm {

namespace {

// Inner frames run their children along y when stacked, along x when side by side.
bool AlongY(const TCoolDockFrame* frame) { return frame->Orientation == TDockOrientation::Stacked; }
int Start(QRect rect, bool y) { return y ? rect.top() : rect.left(); }
int Extent(QRect rect, bool y) { return y ? rect.height() : rect.width(); }
// The rectangle across frame with the given span along the axis.
QRect Span(QRect across, bool y, int start, int extent) {
  return y ? QRect(across.left(), start, across.width(), extent) : QRect(start, across.top(), extent, across.height());
}
bool IsBefore(TAlign side) { return side == TAlign::Left || side == TAlign::Top; }

}  // namespace

int TCoolDockFrame::IndexInParent() const {
  if (!Parent) return 0;
  for (size_t i = 0; i < Parent->Children.size(); ++i)
    if (Parent->Children[i].get() == this) return static_cast<int>(i);
  return 0;
}

TCoolDockTree::TCoolDockTree() = default;
TCoolDockTree::~TCoolDockTree() = default;

TCoolDockFrame* TCoolDockTree::FrameOf(const TDockControl* control) const {
  if (!control || !root_) return nullptr;
  std::vector<TCoolDockFrame*> pending{root_.get()};
  while (!pending.empty()) {
    TCoolDockFrame* frame = pending.back();
    pending.pop_back();
    if (frame->IsLeaf() && frame->Control == control) return frame;
    for (auto& child : frame->Children) pending.push_back(child.get());
  }
  return nullptr;
}

std::vector<TDockControl*> TCoolDockTree::Controls() const {
  std::vector<TDockControl*> controls;
  std::function<void(const TCoolDockFrame*)> walk = [&](const TCoolDockFrame* frame) {
    if (frame->IsLeaf()) {
      if (frame->Control) controls.push_back(frame->Control);
      return;
    }
    for (const auto& child : frame->Children) walk(child.get());
  };
  if (root_) walk(root_.get());
  return controls;
}

void TCoolDockTree::SetRoot(std::unique_ptr<TCoolDockFrame> root) {
  root_ = std::move(root);
  if (root_) root_->Parent = nullptr;
}

void TCoolDockTree::Replace(TCoolDockFrame* leaf, TDockControl* control) {
  if (leaf && leaf->IsLeaf()) leaf->Control = control;
}

// A child's Size is the distance from its parent's start to the splitter before it; the layout
// doesn't read the first child's. The new window joins the target's row, shares the space of a
// leaf within a row, or pushes the target's content one level down, tried in that order. Without a
// known drop control the target is the root. An inner frame therefore never runs in its parent's
// direction.
void TCoolDockTree::Insert(TDockControl* control, TAlign side, const TDockControl* dropControl, QRect clientRect) {
  auto leaf = std::make_unique<TCoolDockFrame>();
  leaf->Control = control;
  if (!root_) {
    leaf->Bounds = clientRect;
    root_ = std::move(leaf);
    LayoutFrame(root_.get());
    return;
  }
  if (side == TAlign::None) side = Vertical ? TAlign::Bottom : TAlign::Right;
  TCoolDockFrame* target = dropControl ? FrameOf(dropControl) : nullptr;
  if (!target) target = root_.get();
  const TDockOrientation asked =
      side == TAlign::Left || side == TAlign::Right ? TDockOrientation::SideBySide : TDockOrientation::Stacked;
  const bool before = IsBefore(side);
  const bool y = asked == TDockOrientation::Stacked;
  const int extent = Extent(target->Bounds, y);
  const int half = std::max(0, (extent - SplitterWidth) / 2);

  if (!target->IsLeaf() && target->Orientation == asked) {
    // One more in a row: every child gets an equal share.
    leaf->Parent = target;
    auto& children = target->Children;
    children.insert(before ? children.begin() : children.end(), std::move(leaf));
    // With three children in an extent of 296 and splitters of 4, the sizes are 300 / 3 - 4 = 96
    // and 600 / 3 - 4 = 196, so each child is 96 long. The product is taken in long long so that
    // it can't overflow int.
    const int n = static_cast<int>(children.size());
    for (int i = 1; i < n; ++i)
      children[static_cast<size_t>(i)]->Size =
          static_cast<int>(static_cast<long long>(i) * (extent + SplitterWidth) / n) - SplitterWidth;
    LayoutFrame(target);
    return;
  }
  if (target->IsLeaf() && target->Parent && target->Parent->Orientation == asked) {
    // Beside a leaf in a row of the asked kind: the two share the leaf's space.
    TCoolDockFrame* parent = target->Parent;
    // For a leaf at 100 to 304 in a row starting at 0, with a splitter of 4, offset and half are
    // both 100, so the new splitter stands at 200.
    const int offset = Start(target->Bounds, y) - Start(parent->Bounds, y);
    const int index = target->IndexInParent();
    leaf->Parent = parent;
    if (before) {
      leaf->Size = target->Size;
      target->Size = offset + half;
      parent->Children.insert(parent->Children.begin() + index, std::move(leaf));
    } else {
      leaf->Size = offset + half;
      parent->Children.insert(parent->Children.begin() + index + 1, std::move(leaf));
    }
    LayoutFrame(parent);
    return;
  }
  // The target's content moves one level down, beside the new window.
  auto moved = std::make_unique<TCoolDockFrame>();
  // The target object stays in its parent's row with its Size, so only what it holds has to move.
  moved->Parent = target;
  moved->Bounds = target->Bounds;
  moved->Orientation = target->Orientation;
  moved->Control = target->Control;
  moved->Children = std::move(target->Children);
  for (auto& child : moved->Children) child->Parent = moved.get();
  target->Control = nullptr;
  target->Children.clear();
  target->Orientation = asked;
  leaf->Parent = target;
  if (before) {
    target->Children.push_back(std::move(leaf));
    target->Children.push_back(std::move(moved));
  } else {
    target->Children.push_back(std::move(moved));
    target->Children.push_back(std::move(leaf));
  }
  target->Children[1]->Size = half;
  LayoutFrame(target);
}

// False means the control isn't in the tree. The other splitters keep their places, so the freed
// space goes to the showing sibling before it, or to the one after if there is none before.
bool TCoolDockTree::Remove(const TDockControl* control) {
  TCoolDockFrame* frame = FrameOf(control);
  if (!frame) return false;
  if (frame == root_.get()) {
    root_.reset();
    return true;
  }
  TCoolDockFrame* parent = frame->Parent;
  auto& siblings = parent->Children;
  siblings.erase(siblings.begin() + frame->IndexInParent());
  Collapse(parent);
  return true;
}

// Restores two rules after a removal: an inner frame has at least two children, and none of them
// runs in its direction. stop ends up as the highest frame changed, the one to lay out again.
void TCoolDockTree::Collapse(TCoolDockFrame* parent) {
  TCoolDockFrame* stop = parent;
  while (parent && parent->Children.size() == 1) {
    std::unique_ptr<TCoolDockFrame> child = std::move(parent->Children.front());
    parent->Children.clear();
    stop = parent;
    if (child->IsLeaf()) {
      // The parent becomes the leaf and keeps its own Size, so its row doesn't shift. The child
      // frame is destroyed, and the window is now found in the parent.
      parent->Control = child->Control;
      parent->Orientation = TDockOrientation::Leaf;
      parent = parent->Parent;
      continue;
    }
    parent->Orientation = child->Orientation;
    // Parent and child run in different directions, so they start at the same point along the
    // child's axis and the grandchildren's sizes hold without a shift.
    parent->Children = std::move(child->Children);
    for (auto& grandchild : parent->Children) grandchild->Parent = parent;
    TCoolDockFrame* grandparent = parent->Parent;
    if (grandparent && grandparent->Orientation == parent->Orientation) {
      // The same direction twice: the children join the grandparent's row in the parent's place,
      // their splitters measured from the grandparent's start now.
      const bool y = AlongY(grandparent);
      // If the parent starts at 100 and the grandparent at 0, a splitter at 50 in the parent
      // becomes 150 in the grandparent's row.
      const int shift = Start(parent->Bounds, y) - Start(grandparent->Bounds, y);
      const int index = parent->IndexInParent();
      std::vector<std::unique_ptr<TCoolDockFrame>> moving = std::move(parent->Children);
      // The first child stands where the parent stood and so takes its splitter. Size and index
      // have to be read before the erase, which destroys the parent.
      moving.front()->Size = parent->Size;
      for (size_t i = 1; i < moving.size(); ++i) moving[i]->Size += shift;
      auto& row = grandparent->Children;
      row.erase(row.begin() + index);
      for (size_t i = 0; i < moving.size(); ++i) {
        moving[i]->Parent = grandparent;
        row.insert(row.begin() + index + static_cast<long>(i), std::move(moving[i]));
      }
      stop = grandparent;
    }
    break;
  }
  LayoutFrame(stop);
}

bool TCoolDockTree::FrameVisible(const TCoolDockFrame* frame) const {
  if (!frame) return false;
  if (frame->IsLeaf()) return frame->Control && (!IsVisible || IsVisible(frame->Control));
  return std::any_of(frame->Children.begin(), frame->Children.end(),
                     [this](const auto& child) { return FrameVisible(child.get()); });
}

// Room is needed only for the captions, which take width when they run down the side. Children
// side by side add up with the splitters between them: three leaves with captions of 12 and
// splitters of 4 need 44. Stacked ones need only the largest.
int TCoolDockTree::MinWidth(const TCoolDockFrame* frame) const {
  if (frame->IsLeaf()) return Vertical ? 0 : CaptionHeight;
  int sum = 0;
  int largest = 0;
  int count = 0;
  for (const auto& child : frame->Children) {
    if (!FrameVisible(child.get())) continue;
    const int width = MinWidth(child.get());
    sum += width;
    largest = std::max(largest, width);
    ++count;
  }
  if (frame->Orientation == TDockOrientation::Stacked) return largest;
  return sum + std::max(0, count - 1) * SplitterWidth;
}

// The same for the other axis: in a vertical bar, two stacked leaves with captions of 12 and a
// splitter of 4 need 28.
int TCoolDockTree::MinHeight(const TCoolDockFrame* frame) const {
  if (frame->IsLeaf()) return Vertical ? CaptionHeight : 0;
  int sum = 0;
  int largest = 0;
  int count = 0;
  for (const auto& child : frame->Children) {
    if (!FrameVisible(child.get())) continue;
    const int height = MinHeight(child.get());
    sum += height;
    largest = std::max(largest, height);
    ++count;
  }
  if (frame->Orientation == TDockOrientation::SideBySide) return largest;
  return sum + std::max(0, count - 1) * SplitterWidth;
}

void TCoolDockTree::Layout(QRect rect) {
  if (!root_) return;
  root_->Bounds = rect;
  root_->SplitterRect = QRect();
  LayoutFrame(root_.get());
}

void TCoolDockTree::LayoutFrame(TCoolDockFrame* frame) {
  if (!frame) return;
  if (frame->IsLeaf())
    LayoutLeaf(frame);
  else
    LayoutInner(frame);
}

// Hidden children get empty bounds but keep their Size, so they return to their old place when
// shown. Size is only read here: a splitter pushed back by a small bar goes back to its place when
// the bar grows.
void TCoolDockTree::LayoutInner(TCoolDockFrame* frame) {
  const bool y = AlongY(frame);
  const int start = Start(frame->Bounds, y);
  std::vector<TCoolDockFrame*> shown;
  for (auto& child : frame->Children) {
    child->SplitterRect = QRect();
    if (FrameVisible(child.get()))
      shown.push_back(child.get());
    else
      child->Bounds = QRect();
  }
  // With nothing to show, size() - 1 below would wrap around.
  if (shown.empty()) return;
  const auto minimum = [&](const TCoolDockFrame* child) { return y ? MinHeight(child) : MinWidth(child); };
  int remaining = Extent(frame->Bounds, y);
  int floor = start;
  // Each round of the loop takes its child's share off again, so floor becomes the lowest start
  // for that child. From a start of 0, with three minimums of 12 and splitters of 4, it begins at
  // 48 and is 32 for the third child and 16 for the second.
  for (const TCoolDockFrame* child : shown) floor += minimum(child) + SplitterWidth;
  // From the last child back: each keeps its splitter where it can, above its own minimum and
  // leaving room for the minimums of those before it.
  for (size_t k = shown.size() - 1; k >= 1; --k) {
    TCoolDockFrame* child = shown[k];
    const int least = minimum(child);
    floor -= SplitterWidth + least;
    const int end = start + remaining;
    int childStart = start + child->Size + SplitterWidth;
    // A child starting at 294 with its end at 296 and a minimum of 12 is moved back to 284.
    if (end - childStart < least) childStart = end - std::min(least, std::max(0, remaining));
    // Comes last so that the minimums of the earlier children win; in a bar that is too short this
    // child may shrink to 0.
    if (childStart < floor) childStart = floor;
    child->Bounds = Span(frame->Bounds, y, childStart, std::max(0, end - childStart));
    child->SplitterRect = Span(frame->Bounds, y, childStart - SplitterWidth, SplitterWidth);
    remaining = childStart - start - SplitterWidth;
    LayoutFrame(child);
  }
  shown.front()->Bounds = Span(frame->Bounds, y, start, std::max(0, remaining));
  LayoutFrame(shown.front());
}

QRect TCoolDockTree::DefaultButton(QRect caption) const {
  if (Vertical) {
    // A square at the right end of a caption across the top.
    const int side = std::max(0, caption.height() - 1);
    // QRect::right() is one less than this edge, so the edge is computed from the width. A caption
    // 200 wide and 12 high at 0 gives a square of 11 from 189 to 200.
    const int right = caption.left() + caption.width();
    const int left = std::max(caption.left(), right - side);
    return QRect(left, caption.top(), std::max(0, right - left), side);
  }
  // A square at the top of a caption down the side.
  const int side = std::max(0, caption.width() - 1);
  return QRect(caption.left(), caption.top(), side, std::min(side, caption.height()));
}

void TCoolDockTree::LayoutLeaf(TCoolDockFrame* frame) {
  if (!FrameVisible(frame)) {
    frame->CaptionRect = frame->ButtonRect = frame->ControlRect = QRect();
    return;
  }
  const QRect bounds = frame->Bounds;
  if (Vertical) {
    // The caption goes first when space is short: with 8 left and a caption of 12, the caption
    // gets 8 and the window 0.
    const int caption = std::min(CaptionHeight, std::max(0, bounds.height()));
    frame->CaptionRect = QRect(bounds.left(), bounds.top(), bounds.width(), caption);
    frame->ControlRect = QRect(bounds.left(), bounds.top() + caption, bounds.width(), bounds.height() - caption);
  } else {
    const int caption = std::min(CaptionHeight, std::max(0, bounds.width()));
    frame->CaptionRect = QRect(bounds.left(), bounds.top(), caption, bounds.height());
    frame->ControlRect = QRect(bounds.left() + caption, bounds.top(), bounds.width() - caption, bounds.height());
  }
  frame->ButtonRect = MeasureButton ? MeasureButton(frame->CaptionRect) : DefaultButton(frame->CaptionRect);
}

// The halves of an odd length add up without a gap: of 101, the top gets 50 and the bottom 51.
// None gives the whole rectangle.
QRect HalfTowards(QRect rect, TAlign side) {
  switch (side) {
    case TAlign::Top:
      return QRect(rect.left(), rect.top(), rect.width(), rect.height() / 2);
    case TAlign::Bottom:
      return QRect(rect.left(), rect.top() + rect.height() / 2, rect.width(), rect.height() - rect.height() / 2);
    case TAlign::Left:
      return QRect(rect.left(), rect.top(), rect.width() / 2, rect.height());
    case TAlign::Right:
      return QRect(rect.left() + rect.width() / 2, rect.top(), rect.width() - rect.width() / 2, rect.height());
    case TAlign::None:
      break;
  }
  return rect;
}

// clientRect counts only while the tree is empty. With fewer than two windows, or a drop control
// without a frame, the half is taken from the root's bounds, as Insert also falls back to the
// root.
QRect TCoolDockTree::DockRect(const TDockControl* dropControl, TAlign side, QRect clientRect) const {
  if (!root_) return clientRect;
  if (!dropControl || ControlCount() < 2) return HalfTowards(root_->Bounds, side);
  const TCoolDockFrame* frame = FrameOf(dropControl);
  return HalfTowards(frame ? frame->Bounds : root_->Bounds, side);
}

// A splitter hit names the frame after the splitter, which is what MoveSplitter expects, and that
// may be an inner frame. Hidden frames are passed over with all they hold.
TCoolDockHit TCoolDockTree::HitTest(QPoint point) const {
  TCoolDockHit hit;
  std::function<bool(TCoolDockFrame*)> walk = [&](TCoolDockFrame* frame) {
    if (!FrameVisible(frame)) return false;
    if (frame->SplitterRect.contains(point)) {
      hit = {TCoolDockHit::TPart::Splitter, frame};
      return true;
    }
    if (frame->IsLeaf()) {
      if (frame->ButtonRect.contains(point)) hit = {TCoolDockHit::TPart::Button, frame};
      else if (frame->CaptionRect.contains(point)) hit = {TCoolDockHit::TPart::Caption, frame};
      else if (frame->ControlRect.contains(point)) hit = {TCoolDockHit::TPart::Client, frame};
      return hit.Frame != nullptr;
    }
    for (auto& child : frame->Children)
      if (walk(child.get())) return true;
    return false;
  };
  if (root_) walk(root_.get());
  return hit;
}

TCoolDockFrame* TCoolDockTree::LeafAt(QPoint point) const {
  const TCoolDockHit hit = HitTest(point);
  return hit.Part == TCoolDockHit::TPart::Splitter ? nullptr : hit.Frame;
}

bool TCoolDockTree::SplitsStacked(const TCoolDockFrame* frame) {
  return frame && frame->Parent && frame->Parent->Orientation == TDockOrientation::Stacked;
}

// Limits for the start of the splitter before frame, in the bar's coordinates. With the sibling
// before at 0 to 96, the frame at 100 to 196, minimums of 12 and a splitter of 4, they are 12 and
// 180.
std::pair<int, int> TCoolDockTree::SplitterRange(const TCoolDockFrame* frame) const {
  if (!frame || !frame->Parent) return {0, 0};
  const TCoolDockFrame* parent = frame->Parent;
  const bool y = AlongY(parent);
  const auto minimum = [&](const TCoolDockFrame* child) { return y ? MinHeight(child) : MinWidth(child); };
  int lowest = Start(parent->Bounds, y);
  for (int i = frame->IndexInParent() - 1; i >= 0; --i) {
    const TCoolDockFrame* sibling = parent->Children[static_cast<size_t>(i)].get();
    if (!FrameVisible(sibling)) continue;
    lowest = Start(sibling->Bounds, y) + minimum(sibling);
    break;
  }
  int highest = Start(frame->Bounds, y) + Extent(frame->Bounds, y) - minimum(frame) - SplitterWidth;
  // std::clamp in MoveSplitter needs an upper limit that doesn't lie below the lower one.
  return {lowest, std::max(lowest, highest)};
}

void TCoolDockTree::MoveSplitter(TCoolDockFrame* frame, int position) {
  if (!frame || !frame->Parent) return;
  const auto [lowest, highest] = SplitterRange(frame);
  // Size is measured from the parent's start: position 180 in a parent starting at 50 is stored as
  // 130.
  frame->Size = std::clamp(position, lowest, highest) - Start(frame->Parent->Bounds, AlongY(frame->Parent));
  LayoutFrame(frame->Parent);
}

namespace {

// Works from the leaves up and drops what can't be placed, so the tree's rules hold even when
// stored windows are gone: no empty inner frames, no single children, no child in its parent's
// direction. A window named twice keeps its first place. The caller sets Parent on what it gets.
std::unique_ptr<TCoolDockFrame> Build(const TDockLayoutFrame& stored,
                                      const std::function<TDockControl*(const std::string&)>& resolve,
                                      std::set<TDockControl*>& placed,
                                      std::vector<std::pair<TCoolDockFrame*, bool>>& leaves, int splitterWidth) {
  if (stored.Children.empty()) {
    if (stored.Name.empty()) return nullptr;
    TDockControl* control = resolve(stored.Name);
    if (!control || !placed.insert(control).second) return nullptr;
    auto leaf = std::make_unique<TCoolDockFrame>();
    leaf->Control = control;
    leaf->Size = stored.Size;
    leaves.emplace_back(leaf.get(), stored.Visible);
    return leaf;
  }
  auto frame = std::make_unique<TCoolDockFrame>();
  frame->Orientation = stored.Orientation;
  frame->Size = stored.Size;
  for (const TDockLayoutFrame& storedChild : stored.Children) {
    std::unique_ptr<TCoolDockFrame> child = Build(storedChild, resolve, placed, leaves, splitterWidth);
    if (!child) continue;
    if (!child->IsLeaf() && child->Orientation == frame->Orientation) {
      // Its children join this row, measured from this frame's start.
      const int shift = frame->Children.empty() ? 0 : child->Size + splitterWidth;
      std::vector<std::unique_ptr<TCoolDockFrame>> moving = std::move(child->Children);
      moving.front()->Size = child->Size;
      for (size_t i = 1; i < moving.size(); ++i) moving[i]->Size += shift;
      for (auto& grandchild : moving) {
        grandchild->Parent = frame.get();
        frame->Children.push_back(std::move(grandchild));
      }
      continue;
    }
    child->Parent = frame.get();
    frame->Children.push_back(std::move(child));
  }
  if (frame->Children.empty()) return nullptr;
  if (frame->Children.size() == 1) {
    std::unique_ptr<TCoolDockFrame> only = std::move(frame->Children.front());
    only->Parent = nullptr;
    // It takes this frame's place in the row above, so it needs this frame's Size; its own was
    // measured in the row that is going.
    only->Size = stored.Size;
    return only;
  }
  return frame;
}

}  // namespace

// The current tree isn't touched, and the new one has no bounds until it is set as root and laid
// out. leaves gets each new leaf with its stored visibility; the pointers hold while the tree is
// built because only the owning pointers move, not the frames.
std::unique_ptr<TCoolDockFrame> TCoolDockTree::FromLayout(const TDockLayoutFrame& stored,
                                                         const std::function<TDockControl*(const std::string&)>& resolve,
                                                         std::vector<std::pair<TCoolDockFrame*, bool>>& leaves) const {
  std::set<TDockControl*> placed;
  return Build(stored, resolve, placed, leaves, SplitterWidth);
}

// Stores splitter positions rather than bounds, so hidden windows keep their places. A leaf
// without a control gets an empty name, which Build drops on reading.
TDockLayoutFrame LayoutFromFrames(const TCoolDockFrame& frame,
                                  const std::function<std::string(const TDockControl*)>& name,
                                  const TCoolDockTree::TVisible& visible) {
  TDockLayoutFrame stored;
  stored.Size = frame.Size;
  stored.Orientation = frame.Orientation;
  if (frame.IsLeaf()) {
    stored.Visible = frame.Control && (!visible || visible(frame.Control));
    stored.Name = frame.Control ? name(frame.Control) : std::string();
    return stored;
  }
  for (const auto& child : frame.Children) stored.Children.push_back(LayoutFromFrames(*child, name, visible));
  return stored;
}

}  // namespace qm
