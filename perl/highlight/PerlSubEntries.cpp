// The sub-name entries of a Perl document.
#include "perl/highlight/PerlSubEntries.h"

#include <algorithm>
#include <iterator>
#include <vector>
#include <limits>
#include <utility>

namespace qm {

namespace {

using TEntries = std::vector<std::unique_ptr<TPerlSubEntry>>;

// Before every column of a line.
constexpr int32_t kLineStart = std::numeric_limits<int32_t>::min();
// The end line of an entry dropped and told, waiting for ApplyChanges; its start stays, so the
// entries stay sorted for the look-ups until then.
constexpr int32_t kDroppedEnd = std::numeric_limits<int32_t>::min();

bool Dropped(const TPerlSubEntry& entry) { return entry.EndLine == kDroppedEnd; }

bool Before(const std::unique_ptr<TPerlSubEntry>& left, const std::unique_ptr<TPerlSubEntry>& right) {
  return std::pair{left->StartLine, left->StartColumn} < std::pair{right->StartLine, right->StartColumn};
}

TEntries::iterator FirstAt(TEntries& entries, int32_t line, int32_t column) {
  return std::lower_bound(entries.begin(), entries.end(), std::pair{line, column},
                          [](const std::unique_ptr<TPerlSubEntry>& entry, const std::pair<int32_t, int32_t>& at) {
                            return std::pair{entry->StartLine, entry->StartColumn} < at;
                          });
}

bool StartsAt(const TEntries& entries, TEntries::const_iterator at, int32_t line, int32_t column) {
  return at != entries.end() && (*at)->StartLine == line && (*at)->StartColumn == column;
}

}  // namespace

TPerlSubEntries::~TPerlSubEntries() { Clear(); }

void TPerlSubEntries::Add(int32_t startLine, int32_t startColumn, int32_t endLine, int32_t endColumn) {
  const auto at = FirstAt(all_, startLine, startColumn);
  const auto foundAt = FirstAt(found_, startLine, startColumn);
  TPerlSubEntry* same = nullptr;
  if (StartsAt(all_, at, startLine, startColumn) && !Dropped(**at))
    same = at->get();
  else if (StartsAt(found_, foundAt, startLine, startColumn))
    same = foundAt->get();
  if (same != nullptr) {
    same->EndLine = endLine;
    same->EndColumn = endColumn;
    return;
  }
  auto entry = std::make_unique<TPerlSubEntry>(TPerlSubEntry{startLine, startColumn, endLine, endColumn});
  added_.push_back(entry.get());
  found_.insert(foundAt, std::move(entry));
}

bool TPerlSubEntries::FreeLines(int32_t first, int32_t count) {
  if (count <= 0) return false;
  const auto inLines = [&](const TEntries& entries, TEntries::const_iterator it) {
    return it != entries.end() && int64_t{(*it)->StartLine} - first < count;
  };
  auto kept = FirstAt(all_, first, kLineStart);
  const auto foundFrom = FirstAt(found_, first, kLineStart);
  auto found = foundFrom;
  bool freed = false;
  // The entries kept and those found by this analysis, told in the order of their positions.
  for (;;) {
    while (inLines(all_, kept) && Dropped(**kept)) ++kept;
    const bool keptIn = inLines(all_, kept);
    const bool foundIn = inLines(found_, found);
    if (!keptIn && !foundIn) break;
    freed = true;
    if (keptIn && (!foundIn || Before(*kept, *found))) {
      Tell(**kept);
      ForgetAddedEntry(kept->get(), true);
      (*kept)->EndLine = kDroppedEnd;
      const auto index = static_cast<size_t>(kept - all_.begin());
      firstDropped_ = std::min(firstDropped_, index);
      lastDropped_ = lastDropped_ == kNoChange ? index : std::max(lastDropped_, index);
      ++kept;
    } else {
      Tell(**found);
      ForgetAddedEntry(found->get(), false);
      ++found;
    }
  }
  found_.erase(foundFrom, found);
  return freed;
}

void TPerlSubEntries::ApplyChanges() {
  addedInAll_ = added_.size();
  if (firstDropped_ == kNoChange && found_.empty()) return;
  // The span the changes touch: from the first entry dropped or the first found one's place to
  // the last of either. Only its entries are read; the later ones move once, as pointers, and
  // not at all when as many were found as dropped (a line read again).
  size_t from = firstDropped_;
  size_t to = firstDropped_ == kNoChange ? 0 : lastDropped_ + 1;
  if (!found_.empty()) {
    const TPerlSubEntry& first = *found_.front();
    const TPerlSubEntry& last = *found_.back();
    from = std::min(from, static_cast<size_t>(FirstAt(all_, first.StartLine, first.StartColumn) - all_.begin()));
    to = std::max(to, static_cast<size_t>(FirstAt(all_, last.StartLine, last.StartColumn) - all_.begin()));
  }
  const auto spanStart = all_.begin() + static_cast<std::ptrdiff_t>(from);
  const auto keptEnd = std::remove_if(spanStart, all_.begin() + static_cast<std::ptrdiff_t>(to),
                                      [](const std::unique_ptr<TPerlSubEntry>& entry) { return Dropped(*entry); });
  TEntries merged;
  merged.reserve(static_cast<size_t>(keptEnd - spanStart) + found_.size());
  std::merge(std::make_move_iterator(spanStart), std::make_move_iterator(keptEnd), std::make_move_iterator(found_.begin()),
             std::make_move_iterator(found_.end()), std::back_inserter(merged), Before);
  found_.clear();
  firstDropped_ = kNoChange;
  lastDropped_ = kNoChange;
  const size_t span = to - from;
  if (merged.size() > span) {
    const size_t size = all_.size();
    all_.resize(size + merged.size() - span);
    std::move_backward(all_.begin() + static_cast<std::ptrdiff_t>(to), all_.begin() + static_cast<std::ptrdiff_t>(size),
                       all_.end());
  } else if (merged.size() < span) {
    all_.erase(all_.begin() + static_cast<std::ptrdiff_t>(from + merged.size()),
               all_.begin() + static_cast<std::ptrdiff_t>(to));
  }
  std::move(merged.begin(), merged.end(), all_.begin() + static_cast<std::ptrdiff_t>(from));
}

bool TPerlSubEntries::LinesChanged(const TDPUpdateLine& change) {
  ApplyChanges();
  const auto first = FirstAt(all_, change.Index, kLineStart);
  auto last = first;
  for (; last != all_.end() && int64_t{(*last)->StartLine} - change.Index < change.OldCount; ++last) {
    Tell(**last);
    ForgetAddedEntry(last->get(), true);
  }
  const bool freed = first != last;
  const int32_t delta = change.NewCount - change.OldCount;
  // Most edits keep the line count: the later entries stay where they are.
  if (delta == 0) {
    all_.erase(first, last);
    return freed;
  }
  // One pass moves the later entries down over the freed ones and shifts their lines.
  auto kept = first;
  for (auto it = last; it != all_.end(); ++it, ++kept) {
    (*it)->StartLine += delta;
    (*it)->EndLine += delta;
    if (kept != it) *kept = std::move(*it);
  }
  all_.erase(kept, all_.end());
  return freed;
}

void TPerlSubEntries::Clear() {
  ApplyChanges();
  for (const auto& entry : all_) Tell(*entry);
  all_.clear();
  ForgetAdded();
}

void TPerlSubEntries::Tell(const TPerlSubEntry& entry) {
  if (OnDeleteEntry) OnDeleteEntry(entry);
}

void TPerlSubEntries::ForgetAddedEntry(const TPerlSubEntry* entry, bool inAll) {
  if (inAll) {
    const auto end = added_.begin() + static_cast<std::ptrdiff_t>(addedInAll_);
    const auto it = std::find(added_.begin(), end, entry);
    if (it == end) return;
    added_.erase(it);
    --addedInAll_;
    return;
  }
  // An entry found by this analysis and dropped by it again is most often one of the last found.
  const auto rend = added_.rend() - static_cast<std::ptrdiff_t>(addedInAll_);
  const auto it = std::find(added_.rbegin(), rend, entry);
  if (it != rend) added_.erase(std::next(it).base());
}

}  // namespace qm
