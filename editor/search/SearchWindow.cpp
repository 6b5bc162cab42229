// The search window's loads in both directions, their placement in place or in the buffer, and
// the reuse of the text held.
#include "editor/search/SearchWindow.h"

#include <algorithm>
#include <cstring>

#include "editor/document/MOXDocument.h"

namespace qm {

// Feeds a search its text piece by piece, either viewed in the text file or copied into units_.
// Reset sizes the window for a pattern, a Begin call reuses the held text or starts empty, and
// each load then walks more rows and hands them to Place, which picks view or buffer. The units
// kept between loads let a match that straddles two of them be found.
void TSearchWindow::Reset(int32_t patternLength) {
  valid_ = false;
  count_ = 0;
  viewStart_ = tailFile_ = headFile_ = -1;
  rows_.Clear();
  runRowKept_ = false;
  keepLimit_ = std::max(patternLength, 1) - 1;
  // A pattern of 5 units gives keepLimit_ 4 and a buffer of 2 * 4 + 32768 = 32776 units.
  units_.assign(2 * static_cast<size_t>(keepLimit_) + kSize, u'\0');
}

bool TSearchWindow::Keeps(const TMOXDocument& document, bool forward, TLinePosition farEnd) const {
  return valid_ && document_ == &document && stamp_ == document.ChangeStamp() && forward_ == forward &&
         farEnd == (forward ? rangeEnd_ : rangeStart_);
}

// Reads nothing yet: the window is empty at the near end, and the first load reads from edge_.
void TSearchWindow::Start(TMOXDocument& document, bool forward, TLinePosition rangeStart, TLinePosition rangeEnd) {
  document_ = &document;
  stamp_ = document.ChangeStamp();
  forward_ = forward;
  rangeStart_ = rangeStart;
  rangeEnd_ = rangeEnd;
  count_ = 0;
  viewStart_ = tailFile_ = headFile_ = -1;
  rows_.Clear();
  runRowKept_ = false;
  edge_ = forward ? rangeStart : rangeEnd;
  valid_ = true;
}

int64_t TSearchWindow::BeginForward(TMOXDocument& document, TLinePosition rangeStart, TLinePosition rangeEnd) {
  if (Keeps(document, true, rangeEnd)) {
    const int64_t index = IndexOf(rangeStart);
    // An index equal to count_ is accepted: the near end then lies just after the last unit held.
    if (index >= 0 && index <= count_) {
      rangeStart_ = rangeStart;
      return index;
    }
  }
  Start(document, true, rangeStart, rangeEnd);
  return 0;
}

int64_t TSearchWindow::BeginBackward(TMOXDocument& document, TLinePosition rangeStart, TLinePosition rangeEnd) {
  if (Keeps(document, false, rangeStart)) {
    const int64_t index = IndexOf(rangeEnd);
    // The index also counts the held units before the near end; units from it on stay in the
    // window but lie outside the new range.
    if (index >= 0 && index <= count_) {
      rangeEnd_ = rangeEnd;
      return index;
    }
  }
  Start(document, false, rangeStart, rangeEnd);
  return 0;
}

const char16_t* TSearchWindow::Units() {
  if (viewStart_ < 0 || count_ == 0) return units_.data();
  // Calls on the document since the load may have moved the file's window away.
  if (const char16_t* view = document_->TextFileView(viewStart_, count_)) return view;
  CopyView();
  return units_.data();
}

void TSearchWindow::MakeRoom(int64_t units) {
  if (units > static_cast<int64_t>(units_.size())) units_.resize(static_cast<size_t>(units));
}

void TSearchWindow::CopyView() {
  MakeRoom(count_);
  TWindowSources::CopyFile(*document_, viewStart_, count_, units_.data());
  // After the copy the whole buffer is one run of the file, so both ends are known if it is long
  // enough to cover the units a load keeps.
  const bool runIsLongEnough = count_ >= keepLimit_;
  headFile_ = runIsLongEnough ? viewStart_ : -1;
  tailFile_ = runIsLongEnough ? viewStart_ + int64_t{count_} * 2 : -1;
  viewStart_ = -1;
}

int64_t TSearchWindow::FileOf(int64_t index, int32_t count) const {
  if (viewStart_ >= 0) return viewStart_ + index * 2;
  // File offsets are in bytes, two per unit: with tailFile_ 200, the last 4 units start at 192.
  // Loads ask for at most keepLimit_ units, the length that both offsets vouch for.
  if (index + count == count_ && tailFile_ >= 0) return tailFile_ - int64_t{count} * 2;
  if (index == 0 && headFile_ >= 0) return headFile_;
  return -1;
}

// The new units go around the kept ones: after them forward (keepAt 0), before them backward.
// The buffer already holds the kept units at keepAt unless the window was read in place.
void TSearchWindow::Place(int64_t keepAt, int32_t keep, int64_t keptFile, int32_t count) {
  // A backward load places at least one new unit in front, so keepAt 0 means forward.
  const bool forward = keepAt == 0;
  int64_t file = 0;
  int64_t dest = 0;
  int64_t units = 0;
  if (sources_.SingleFileRange(file, dest, units) && units == count) {
    const int64_t start = forward ? file - int64_t{keep} * 2 : file;
    // Kept and new units must touch in the file. With new units at 1000 and 4 kept, forward needs
    // the kept ones at 992; backward, 50 new units need them at 1100.
    const bool joins = keep == 0 || keptFile == (forward ? start : file + int64_t{count} * 2);
    if (joins && document_->TextFileView(start, int64_t{keep} + count) != nullptr) {
      viewStart_ = start;
      count_ = keep + count;
      headFile_ = tailFile_ = -1;
      return;
    }
  }
  MakeRoom(int64_t{keep} + count);
  if (viewStart_ >= 0) TWindowSources::CopyFile(*document_, keptFile, keep, units_.data() + keepAt);
  viewStart_ = -1;
  sources_.CopyTo(*document_, units_.data());
  count_ = keep + count;
  // Only the end the next load keeps units from is followed.
  headFile_ = tailFile_ = -1;
  if (forward) {
    const TWindowSources::TPiece* last = sources_.FileEndingAt(count_);
    if (last && last->Count >= keepLimit_) tailFile_ = last->File + int64_t{last->Count} * 2;
  } else {
    const TWindowSources::TPiece* first = sources_.FileStartingAt(0);
    if (first && first->Count >= keepLimit_) headFile_ = first->File;
  }
}

bool TSearchWindow::LoadForward(int32_t& dropped) {
  valid_ = false;
  const int32_t keep = std::min(count_, keepLimit_);
  dropped = count_ - keep;
  // Taken before the view and count change, as FileOf works on the old indexes. With 100 units and
  // a pattern of 5, 4 are kept and 96 dropped, so a match start at 96 becomes 0.
  const int64_t keptFile = keep > 0 ? FileOf(dropped, keep) : -1;
  if (viewStart_ >= 0) {
    viewStart_ += int64_t{dropped} * 2;
  } else {
    std::memmove(units_.data(), units_.data() + dropped, static_cast<size_t>(keep) * sizeof(char16_t));
    if (dropped > 0) headFile_ = -1;
  }
  // Set before the walk, which numbers its new rows and sources from count_.
  count_ = keep;
  runRowKept_ = false;
  rows_.Shift(-dropped);
  rows_.Trim(count_);
  // Units and rows agree again here, so the shortened window stays reusable even when the range is
  // exhausted.
  valid_ = true;
  if (edge_ == rangeEnd_) return false;
  valid_ = false;
  sources_.Clear();
  int64_t read = 0;
  const TLinePosition to = WalkForward(read);
  if (read > 0) {
    // A walk never splits a two-unit line end.
    Place(0, keep, keptFile, static_cast<int32_t>(read));
    edge_ = to;
  }
  valid_ = true;
  return read > 0;
}

bool TSearchWindow::LoadBackward(int32_t& added) {
  added = 0;
  if (edge_ == rangeStart_) return false;
  valid_ = false;
  sources_.Clear();
  int64_t count = 0;
  const TLinePosition from = WalkBackward(count);
  // Until this check the held units and rows are untouched, so a failed load leaves the window as
  // it was.
  if (count <= 0 || count > kRunLoad) {
    valid_ = true;
    return false;
  }
  const int32_t keep = std::min(count_, keepLimit_);
  const int64_t keptFile = keep > 0 ? FileOf(0, keep) : -1;
  added = static_cast<int32_t>(count);
  runRowKept_ = false;
  if (viewStart_ < 0) {
    MakeRoom(int64_t{keep} + added);
    // Moves the kept units right to open a gap for the earlier ones; the two areas may overlap.
    std::memmove(units_.data() + added, units_.data(), static_cast<size_t>(keep) * sizeof(char16_t));
  }
  Place(added, keep, keptFile, added);
  rows_.Shift(added);
  rows_.Trim(count_);
  // Comes after the shift, because the walked rows already carry their final window indexes.
  rows_.Prepend(walked_);
  edge_ = from;
  valid_ = true;
  return true;
}

}  // namespace qm
