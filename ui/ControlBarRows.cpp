/*
 * Keeps a flat, ordered list of bands in which a flag marks the start of each row, and turns it
 * into control positions. Layout first brings the list into step with the controls, then lays out
 * row after row from the top, repeating a row whose last band wrapped, and finally commits and
 * reports the result. The work fields hold the pass in progress, the origin fields the settled
 * state that a try at a row starts from. A tall control owns a chain of bands linked by raw
 * pointers, each later in the list than the one it continues.
 */
#include "ui/ControlBarRows.h"

#include <algorithm>
#include <stdexcept>

namespace qm {

namespace {

// With the default insets, a control at (20, 4) sized 75 x 22 gets the frame (9, 2) sized 88 x 26.
TBandBounds FrameOf(const TBandBounds& bounds, const TBandInsets& insets) {
  return {bounds.left - insets.left, bounds.top - insets.top, bounds.width + insets.left + insets.right,
          bounds.height + insets.top + insets.bottom};
}

const TBandControl* FindControl(std::span<const TBandControl> controls, const void* control) {
  for (const TBandControl& item : controls)
    if (item.control == control) return &item;
  return nullptr;
}

}  // namespace

TBand* TControlBarRows::FindBand(const void* control) const {
  // Sub-bands carry the same control pointer, so they are skipped and the result is the top band
  // of the chain.
  for (const auto& band : bands_)
    if (band->control == control && !band->IsSubBand()) return band.get();
  return nullptr;
}

void TControlBarRows::Clear() { bands_.clear(); }

// Reads the working flag, so a wrap recorded by LayoutRow shortens the row on the next try.
size_t TControlBarRows::RowEnd(size_t first) const {
  size_t last = first + 1;
  while (last < bands_.size() && !bands_[last]->workStartsRow) ++last;
  return last;
}

void TControlBarRows::RemoveAt(size_t index) {
  // The next band inherits the row start, or the rest of the row would merge into the row above.
  // If that band starts a row already, the emptied row just vanishes.
  if (bands_[index]->startsRow && index + 1 < bands_.size()) {
    bands_[index + 1]->startsRow = true;
    bands_[index + 1]->workStartsRow = true;
  }
  bands_.erase(bands_.begin() + static_cast<std::ptrdiff_t>(index));
}

void TControlBarRows::Remove(const void* control) {
  TBand* band = FindBand(control);
  if (!band) return;
  // The sub-bands first: they lie in later rows, so the parent's index stays valid.
  std::vector<TBand*> chain;
  for (TBand* part = band; part; part = part->rowBelow) chain.push_back(part);
  for (auto part = chain.rbegin(); part != chain.rend(); ++part) {
    const auto found = std::find_if(bands_.begin(), bands_.end(), [&](const auto& item) { return item.get() == *part; });
    if (found != bands_.end()) RemoveAt(static_cast<size_t>(found - bands_.begin()));
  }
  if (!bands_.empty()) bands_.front()->startsRow = bands_.front()->workStartsRow = true;
}

// Puts the band where its probe line and left edge say: into the first row reaching below
// the probe, after the last band there that starts left of it; or as a new row of its own when
// the probe lies above that row (in the room a band alone on its row leaves when it is taken
// out, or above rows of hidden bands that take no room), or as a new last row.
static void InsertIntoRows(std::vector<std::unique_ptr<TBand>>& bands, std::unique_ptr<TBand> band, int probe) {
  band->startsRow = false;
  int bottom = 0;
  bool firstRow = true;
  size_t first = 0;
  while (first < bands.size()) {
    size_t last = first + 1;
    while (last < bands.size() && !bands[last]->startsRow) ++last;
    int top = bands[first]->originY;
    for (size_t i = first; i < last; ++i) {
      const int bandBottom = bands[i]->originY + bands[i]->height;
      // The maximum carries over from earlier rows without changing the choice: had one of them
      // reached below the probe, the loop would have returned there. The very first band sets it
      // outright, so that a bottom below zero counts too.
      bottom = firstRow && i == first ? bandBottom : std::max(bottom, bandBottom);
      top = std::min(top, bands[i]->originY);
    }
    firstRow = false;
    if (probe < top) {
      band->startsRow = true;
      bands.insert(bands.begin() + static_cast<std::ptrdiff_t>(first), std::move(band));
      return;
    }
    if (bottom > probe) {
      size_t at = first;
      for (size_t i = first; i < last; ++i)
        if (bands[i]->originX < band->originX) at = i + 1;
      // As the new first band it takes over the row start; otherwise the old first band would open
      // a second row. On equal left edges the new band goes in front.
      if (at == first) {
        bands[first]->startsRow = false;
        band->startsRow = true;
      }
      bands.insert(bands.begin() + static_cast<std::ptrdiff_t>(at), std::move(band));
      return;
    }
    first = last;
  }
  band->startsRow = true;
  bands.push_back(std::move(band));
}

// A further row of a tall control goes into the row after the one holding the part above it,
// by its left edge, or forms a new last row.
static void InsertBelow(std::vector<std::unique_ptr<TBand>>& bands, std::unique_ptr<TBand> band) {
  band->startsRow = false;
  // InsertBand has just put the part above into the list, so the search finds it; the steps after
  // it lead to the next row start.
  size_t first = 0;
  while (first < bands.size() && bands[first].get() != band->rowAbove) ++first;
  ++first;
  while (first < bands.size() && !bands[first]->startsRow) ++first;
  if (first >= bands.size()) {
    band->startsRow = true;
    bands.push_back(std::move(band));
    return;
  }
  size_t last = first + 1;
  while (last < bands.size() && !bands[last]->startsRow) ++last;
  size_t at = first;
  for (size_t i = first; i < last; ++i)
    if (bands[i]->originX < band->originX) at = i + 1;
  if (at == first) {
    bands[first]->startsRow = false;
    band->startsRow = true;
  }
  bands.insert(bands.begin() + static_cast<std::ptrdiff_t>(at), std::move(band));
}

void TControlBarRows::InsertBand(const TBandControl& control, bool move) {
  TBandInsets insets = defaultInsets_;
  TBandBounds frame = FrameOf(control.bounds, insets);
  int rows = 1;
  if (rowSnap_) {
    // A new control's rows are rounded down, a moved one's up: with rows of 26, a frame 60 high
    // spans 2 rows when new and 3 when moved.
    rows = std::max(1, frame.height / rowSize_);
    if (move && frame.height > rows * rowSize_) ++rows;
  }
  if (OnBandInfo) {
    OnBandInfo(control.control, insets, rows);
    if (rows < 1) rows = 1;
    frame = FrameOf(control.bounds, insets);
    // The hook may have changed the insets and the count, so the rounding is tested against the
    // new frame. A count already rounded up is not raised twice: 60 is not above 3 x 26.
    if (rowSnap_ && move && frame.height > rowSize_ * rows) ++rows;
  }
  if (!rowSnap_) rows = 1;
  const int height = rowSnap_ ? rowSize_ : frame.height;

  TBand* above = nullptr;
  for (int row = 0; row < rows; ++row) {
    auto band = std::make_unique<TBand>();
    band->control = control.control;
    band->insets = insets;
    band->visible = control.visible;
    band->originX = band->workX = frame.left;
    band->originY = band->workY = frame.top + row * rowSize_;
    band->width = band->workWidth = frame.width;
    band->height = height;
    band->rowCount = rows;
    band->rowAbove = above;
    // The raw links stay valid while the list grows, because the vector moves the owning pointers
    // and not the bands.
    if (above) above->rowBelow = band.get();
    above = band.get();
    // The probe lies half a row below the frame's top. With one row from 0 to 26, a top of 12
    // gives 25 and joins that row, while a top of 13 gives 26 and falls past it.
    if (row == 0)
      InsertIntoRows(bands_, std::move(band), frame.top + rowSize_ / 2);
    else
      InsertBelow(bands_, std::move(band));
  }
  // The insert helpers set only startsRow, while RowEnd reads the working copy.
  for (auto& band : bands_) band->workStartsRow = band->startsRow;
}

void TControlBarRows::UpdateBands(std::span<const TBandControl> controls, const void* moving) {
  // Runs backwards because Remove can erase several bands at once: sub-bands come later in the
  // list, so the indices still to visit stay put.
  for (size_t i = bands_.size(); i-- > 0;) {
    if (i < bands_.size() && !bands_[i]->IsSubBand() && !FindControl(controls, bands_[i]->control))
      Remove(bands_[i]->control);
  }
  std::vector<const TBandControl*> fresh;
  const TBandControl* moved = nullptr;
  for (const TBandControl& control : controls) {
    if (moving && control.control == moving) {
      moved = &control;
      continue;
    }
    // A known control keeps its band where it was. Only the visibility is refreshed, on its
    // sub-bands too; its new bounds are not read here.
    if (FindBand(control.control)) {
      for (auto& band : bands_)
        if (band->control == control.control) band->visible = control.visible;
    } else {
      fresh.push_back(&control);
    }
  }
  // Taking the band out and inserting it again lets the control's bounds choose its row and place
  // anew. For a control just dropped on the bar, Remove finds no band and returns.
  if (moved) {
    Remove(moved->control);
    InsertBand(*moved, true);
  }
  // Equal positions keep the child order.
  std::stable_sort(fresh.begin(), fresh.end(), [](const TBandControl* a, const TBandControl* b) {
    return a->bounds.top != b->bounds.top ? a->bounds.top < b->bounds.top : a->bounds.left < b->bounds.left;
  });
  for (const TBandControl* control : fresh) InsertBand(*control, false);
}

int TControlBarRows::LayoutRow(size_t first, size_t last, int rowTop, int clientWidth,
                               const std::vector<const TBandControl*>& controlOf) {
  // pos is the right end of the row so far, slack the sum of the gaps before it that bands can
  // still give up.
  int pos = 0;
  int slack = 0;
  int rowBottom = rowTop;
  std::vector<TBand*> placed;
  // The gaps left of a placed band: how far it may move left before it touches its neighbours.
  const auto gapsBefore = [&](size_t k) {
    // With a band 50 wide at 10 and the next one at 80, the second has 80 - 50 = 30 to give.
    int packed = 0;
    for (size_t m = 0; m < k; ++m) packed += placed[m]->workWidth;
    return placed[k]->workX - packed;
  };
  for (size_t i = first; i < last; ++i) {
    TBand& band = *bands_[i];
    if (!band.visible) continue;
    if (band.IsSubBand()) {
      // The part above was laid out with an earlier row, which is why the rows must be processed
      // from top to bottom.
      const TBand& above = *band.rowAbove;
      band.originX = above.originX;
      band.originY = above.originY + above.height;
      band.width = above.width;
      band.workX = above.workX;
      band.workY = above.workY + above.height;
      band.workWidth = above.workWidth;
      slack += std::max(0, band.workX - pos);
    } else {
      // The control's own width is kept when the hook changes the insets; the frame is refitted
      // around it.
      const int inner = band.width - band.insets.left - band.insets.right;
      TBandInsets insets = band.insets;
      int rows = band.rowCount;
      if (OnBandInfo) OnBandInfo(band.control, insets, rows);
      band.insets = insets;
      band.rowCount = std::max(1, rows);
      band.width = inner + insets.left + insets.right;
      TBandBounds frame{band.originX, band.originY, band.width, band.height};
      if (OnBandMove) OnBandMove(band.control, frame);
      // Of the rectangle the hook returns, only the left edge and the width count; the top comes
      // from the row.
      band.workWidth = frame.width;
      const int x = frame.left;
      if (x < pos) {
        // The band wants to start inside its neighbour, so gaps further left are used up first.
        // With a neighbour 70 wide at 30 (pos 100, slack 30) and a wish for 80, the neighbour
        // moves to 10, the band gets 80 and a slack of 10 remains. Without slack the band starts
        // at pos.
        if (slack > 0) {
          int limit = x;
          for (size_t k = placed.size(); k-- > 0;) {
            TBand& previous = *placed[k];
            const int right = previous.workX + previous.workWidth;
            if (right <= limit) break;
            previous.workX -= std::min(right - limit, gapsBefore(k));
            limit -= previous.workWidth;
          }
          const int shift = std::min(pos - x, slack);
          pos -= shift;
          slack -= shift;
        }
        band.workX = pos;
      } else {
        slack += x - pos;
        band.workX = x;
      }
      band.workY = rowTop;
    }
    rowBottom = std::max(rowBottom, band.workY + band.height);
    pos = band.workX + band.workWidth;
    placed.push_back(&band);
  }
  if (pos <= clientWidth) return rowBottom;

  // The row overflows: first its gaps close from the right.
  int limit = clientWidth;
  // In a client width of 200, bands at 50 (100 wide) and 160 (60 wide) move to 40 and 140. limit
  // ends as the client width less all band widths, so a negative value means that closing gaps is
  // not enough.
  for (size_t k = placed.size(); k-- > 0;) {
    TBand& band = *placed[k];
    const int right = band.workX + band.workWidth;
    if (!band.IsSubBand() && right > limit) band.workX -= std::min(right - limit, gapsBefore(k));
    limit -= band.workWidth;
  }
  if (limit >= 0) return rowBottom;
  // Then its bands shrink, down to their controls' least widths.
  limit = clientWidth;
  for (size_t k = placed.size(); k-- > 0;) {
    TBand& band = *placed[k];
    if (!band.IsSubBand() && band.workX + band.workWidth > limit) {
      const int index = static_cast<int>(std::find_if(bands_.begin(), bands_.end(),
                                                      [&](const auto& item) { return item.get() == &band; }) -
                                         bands_.begin());
      const TBandControl* control = controlOf[static_cast<size_t>(index)];
      const int least = (control ? control->minWidth : 0) + band.insets.left + band.insets.right;
      // Take bands of 80 and 60 in a client width of 100, the second with a least width of 30. At
      // 80 it has only 20 left, so it becomes 30 wide and slides to 70; the first then shrinks to
      // 70, if its own least width allows, and the row fits.
      band.workWidth = std::max(least, std::min(band.workWidth, limit - band.workX));
      if (band.workX + band.workWidth > limit) band.workX = std::max(0, limit - band.workWidth);
    }
    limit -= band.workWidth;
  }
  if (limit >= 0) return rowBottom;
  // Last, the row's last band starts a row of its own; one band alone never wraps.
  TBand* wrapping = nullptr;
  size_t topLevel = 0;
  for (TBand* band : placed) {
    if (band->IsSubBand()) continue;
    ++topLevel;
    wrapping = band;
  }
  if (topLevel < 2 || !wrapping) return rowBottom;
  wrapping->workStartsRow = true;
  wrapping->workX = wrapping->originX = 0;
  wrapping->workWidth = wrapping->width;
  // Layout answers -1 by repeating the same row, which now ends before the wrapped band. Positions
  // and widths are worked out again from the origin fields, and the hooks run again for the bands
  // that stay.
  return -1;
}

std::vector<TBandPlacement> TControlBarRows::Layout(std::span<const TBandControl> controls, int clientWidth,
                                                    const void* moving) {
  UpdateBands(controls, moving);
  if (bands_.empty()) return {};
  bands_.front()->startsRow = true;
  for (auto& band : bands_) band->workStartsRow = band->startsRow;
  // Runs parallel to bands_ by index, which holds because no band is added, removed or reordered
  // from here on.
  std::vector<const TBandControl*> controlOf(bands_.size());
  for (size_t i = 0; i < bands_.size(); ++i) controlOf[i] = FindControl(controls, bands_[i]->control);

  int rowTop = 0;
  size_t first = 0;
  // Each wrap adds a row, so a pass ends after at most one wrap per band.
  size_t passes = 0;
  while (first < bands_.size() && passes <= 2 * bands_.size() + 1) {
    ++passes;
    const size_t last = RowEnd(first);
    const int bottom = LayoutRow(first, last, rowTop, clientWidth, controlOf);
    if (bottom < 0) continue;
    rowTop = bottom;
    first = last;
  }

  std::vector<TBandPlacement> placements;
  for (size_t i = 0; i < bands_.size(); ++i) {
    TBand& band = *bands_[i];
    // The settled positions and row starts are where the next Layout begins, so a wrap lasts.
    // workWidth is not copied to width, so a band shrunk for a narrow bar can get its width back
    // when there is room.
    band.originX = band.workX;
    band.originY = band.workY;
    band.startsRow = band.workStartsRow;
    if (!band.visible || band.IsSubBand()) continue;
    int height = band.height;
    // A tall control gets the height of its whole chain: three rows of 26 with the default insets
    // give 78 - 4 = 74.
    for (const TBand* below = band.rowBelow; below; below = below->rowBelow) height += below->height;
    const TBandBounds bounds{band.workX + band.insets.left, band.workY + band.insets.top,
                             band.workWidth - band.insets.left - band.insets.right,
                             height - band.insets.top - band.insets.bottom};
    const TBandControl* control = controlOf[i];
    // The moving control is reported even when its bounds come out unchanged.
    if (!control || !(control->bounds == bounds) || control->control == moving)
      placements.push_back({band.control, bounds});
  }
  return placements;
}

void TControlBarRows::FixBandPositions(std::span<const TBandControl> controls) {
  for (auto& item : bands_) {
    TBand& band = *item;
    // A part comes before its sub-band in the list, so the values copied here are already up to
    // date.
    if (band.IsSubBand()) {
      band.originX = band.rowAbove->originX;
      band.originY = band.rowAbove->originY + band.rowAbove->height;
      band.width = band.rowAbove->width;
    } else if (const TBandControl* control = FindControl(controls, band.control)) {
      band.originX = control->bounds.left - band.insets.left;
      band.originY = control->bounds.top - band.insets.top;
      band.width = control->bounds.width + band.insets.left + band.insets.right;
    }
    band.startsRow = band.workStartsRow;
  }
}

TBand* TControlBarRows::BandAt(std::span<const TBandControl> controls, int x, int y) const {
  for (const auto& band : bands_) {
    if (!band->visible || band->IsSubBand()) continue;
    const TBandControl* control = FindControl(controls, band->control);
    // Tests the control's present bounds, not the band's stored position. Right and bottom edges
    // are exclusive, so a point on a shared border belongs to the band on its right or below.
    if (control && FrameOf(control->bounds, band->insets).Contains(x, y)) return band.get();
  }
  return nullptr;
}

int TControlBarRows::ExtentAcross(std::span<const TBandControl> controls) const {
  int extent = 0;
  for (const auto& band : bands_) {
    if (!band->visible || band->IsSubBand()) continue;
    const TBandControl* control = FindControl(controls, band->control);
    // A control absent from the list counts with its band's height instead. A band at 26 with a
    // control 22 high and the default insets reaches 26 + 22 + 4 = 52.
    const int height = control ? control->bounds.height : band->height - band->insets.top - band->insets.bottom;
    extent = std::max(extent, band->workY + height + band->insets.top + band->insets.bottom);
  }
  return extent;
}

std::string TControlBarRows::Describe(const std::function<std::string(const void*)>& nameOf) const {
  std::string text;
  bool rowOpen = false;
  for (const auto& band : bands_) {
    // The break comes before the visibility test, so a row of hidden bands between visible ones
    // leaves an empty line.
    if (band->startsRow && rowOpen) text += "\n";
    if (band->startsRow) rowOpen = true;
    if (!band->visible) continue;
    if (!text.empty() && text.back() != '\n') text += " ";
    text += nameOf(band->control) + (band->IsSubBand() ? "'" : "") + "@" + std::to_string(band->originX) + "," +
            std::to_string(band->originY) + "+" + std::to_string(band->workWidth);
  }
  return text;
}

void TControlBarRows::CheckInvariants() const {
  if (rowSize_ < 1) throw std::logic_error("ControlBarRows: row size below 1.");
  if (!bands_.empty() && !bands_.front()->startsRow) throw std::logic_error("ControlBarRows: first band starts no row.");
  for (size_t i = 0; i < bands_.size(); ++i) {
    const TBand& band = *bands_[i];
    if (band.rowBelow && band.rowBelow->rowAbove != &band) throw std::logic_error("ControlBarRows: broken row link.");
    if (band.rowAbove) {
      // rowAbove is only compared by address and not followed, so a link to a band no longer in
      // the list ends in the exception below.
      const auto above = std::find_if(bands_.begin(), bands_.end(), [&](const auto& item) { return item.get() == band.rowAbove; });
      if (above == bands_.end() || static_cast<size_t>(above - bands_.begin()) >= i)
        throw std::logic_error("ControlBarRows: sub-band before its band.");
    }
    // FindBand returns the first top-level band of a control, so a second one fails to find
    // itself.
    if (!band.IsSubBand() && FindBand(band.control) != &band)
      throw std::logic_error("ControlBarRows: two bands for one control.");
  }
}

}  // namespace qm
