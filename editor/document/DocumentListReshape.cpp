// The paged line store: inserting and deleting lines. Each change is planned as the blocks that
// replace a few neighbouring ones, then carried out by one routine that pages the blocks
// involved in together and hands their record slots around; no record is ever copied, so the
// back-pointers of resident texts stay valid.
#include <algorithm>
#include <vector>

#include "editor/document/DocumentList.h"

namespace qm {

struct TDocumentList::TReshapePlan {
  int32_t First = 0;  // old blocks [First, Last) make way for blocks of Counts lines
  int32_t Last = 0;
  int64_t FirstLine = 0;  // the first line of block First (the insertion point for no blocks)
  int64_t InsertAt = 0;   // NewLines empty lines go in before this line
  int64_t NewLines = 0;
  int64_t DeleteFrom = 0;  // lines [DeleteFrom, DeleteTo) go
  int64_t DeleteTo = 0;
  std::vector<int32_t> Counts;
};

// Pins pages for the length of a change; pages taken for new blocks go back to the free stack
// unless the change was committed.
class TDocumentList::TPinGuard {
public:
  explicit TPinGuard(TDocumentList& list) : list_(list) {}
  ~TPinGuard() {
    for (int32_t page : pinned_) {
      TPage& p = list_.pages_[static_cast<size_t>(page)];
      if (p.Pins > 0) --p.Pins;
    }
    if (!committed_)
      for (int32_t page : taken_) list_.freePages_.push_back(page);
  }
  TPinGuard(const TPinGuard&) = delete;
  TPinGuard& operator=(const TPinGuard&) = delete;

  void Pin(int32_t page) {
    ++list_.pages_[static_cast<size_t>(page)].Pins;
    pinned_.push_back(page);
  }
  void Taken(int32_t page) {
    Pin(page);
    taken_.push_back(page);
  }
  void Commit() { committed_ = true; }

private:
  TDocumentList& list_;
  std::vector<int32_t> pinned_;
  std::vector<int32_t> taken_;
  bool committed_ = false;
};

namespace {

// A stretch of the changed region's lines in their new order: records [From, To) kept from a
// block, or Empty new lines (Block -1).
struct TRun {
  int32_t Block;
  int32_t From;
  int32_t To;
  int64_t Empty;
  int64_t Length() const { return Block >= 0 ? To - From : Empty; }
};

// Walks the runs block by block of the plan.
class TRunReader {
public:
  explicit TRunReader(const std::vector<TRun>& runs) : runs_(runs) {}
  // Takes up to n lines of the current run: calls take(run, first index, count); returns count.
  template <class F>
  int64_t Take(int64_t n, F&& take) {
    const TRun& run = runs_[at_];
    const int64_t count = std::min(n, run.Length() - used_);
    take(run, run.From + used_, count);
    used_ += count;
    if (used_ == run.Length()) {
      ++at_;
      used_ = 0;
    }
    return count;
  }

private:
  const std::vector<TRun>& runs_;
  size_t at_ = 0;
  int64_t used_ = 0;
};

}  // namespace

void TDocumentList::AppendNewBlocks(std::vector<int32_t>& counts, int64_t lines) const {
  const int32_t S = sizes_.BlockSize;
  for (; lines >= S; lines -= S) counts.push_back(S);
  if (lines > 0) counts.push_back(static_cast<int32_t>(lines));
}

void TDocumentList::InsertLines(int32_t index, int32_t count) {
  if (index < 0 || index > lineCount_ || count < 0 || count > kMaxLineCount - lineCount_)
    throw EFragmentionManagerError::Fmt("TDocumentList.InsertLines Index=%d Count=%d LineCount=%d", index, count, lineCount_);
  if (count == 0) return;
  const int32_t S = sizes_.BlockSize;
  const int64_t n = count;
  TReshapePlan plan;
  plan.InsertAt = index;
  plan.NewLines = n;
  auto region = [&](int32_t first, int32_t last, int64_t firstLine) {
    plan.First = first;
    plan.Last = last;
    plan.FirstLine = firstLine;
  };
  auto add = [&](int64_t lines) { plan.Counts.push_back(static_cast<int32_t>(lines)); };
  auto addNew = [&](int64_t lines) { AppendNewBlocks(plan.Counts, lines); };

  if (index == lineCount_) {
    // After the last line: fill the last block up, the rest in new blocks after it.
    const int32_t last = BlockCount() - 1;
    const int32_t z = last >= 0 ? blocks_[static_cast<size_t>(last)].Count : S;
    if (z < S) {
      region(last, last + 1, lineCount_ - z);
      const int64_t k = std::min<int64_t>(n, S - z);
      add(z + k);
      addNew(n - k);
    } else {
      region(BlockCount(), BlockCount(), lineCount_);
      addNew(n);
    }
    Reshape(plan);
    return;
  }

  int64_t fB;
  const int32_t b = Locate(index, fB);
  const int64_t p = index - fB;
  const int64_t c = blocks_[static_cast<size_t>(b)].Count;
  const int64_t r = c - p;
  const bool hasA = b > 0;
  const int64_t a = hasA ? blocks_[static_cast<size_t>(b - 1)].Count : 0;
  const bool hasE = b + 1 < BlockCount();
  const int64_t e = hasE ? blocks_[static_cast<size_t>(b + 1)].Count : 0;

  if (p == 0) {
    // Whole blocks of new lines go before B; the odd w lines where they fit.
    const int64_t w = n % S;
    if (w == 0) {
      region(b, b, fB);
      addNew(n);
    } else if (hasA && a + w <= S) {
      region(b - 1, b, fB - a);
      add(a + w);
      addNew(n - w);
    } else if (c + w <= S) {
      region(b, b + 1, fB);
      addNew(n - w);
      add(c + w);
    } else if (hasA && a + c + w <= 2 * S) {
      region(b - 1, b + 1, fB - a);
      add(S);
      addNew(n - w);
      add(a + c + w - S);
    } else {
      region(b, b, fB);
      addNew(n);
    }
  } else if (c + n <= S) {
    region(b, b + 1, fB);
    add(c + n);
  } else if (hasA && a + c + n <= 2 * S) {
    // A takes B's leading records and as many new ones as fit.
    region(b - 1, b + 1, fB - a);
    const int64_t front = std::min<int64_t>(S, a + p + n);
    add(front);
    add(a + c + n - front);
  } else if (hasE && c + e + n <= 2 * S) {
    // B is filled up; its overflow goes to the start of E.
    region(b, b + 2, fB);
    add(S);
    add(c + n + e - S);
  } else if (hasE && e + r <= S) {
    // B and E both end up full, with new blocks between them.
    region(b, b + 2, fB);
    add(S);
    addNew(n - (S - p) - (S - e - r));
    add(S);
  } else if (hasA && a + p <= S) {
    // A and B both end up full, with new blocks between them.
    region(b - 1, b + 1, fB - a);
    add(S);
    addNew(n - (S - a - p) - (S - r));
    add(S);
  } else if (n < S - p) {
    // B is filled up and a new block after it takes B's last records.
    region(b, b + 1, fB);
    add(S);
    add(c + n - S);
  } else {
    // B is filled up with new lines; the others, then B's trailing records, go into new blocks.
    region(b, b + 1, fB);
    add(S);
    const int64_t rest = n - (S - p);
    addNew(rest / S * S);
    const int64_t part = rest % S;
    if (part + r <= S) {
      add(part + r);
    } else {
      add(part);
      add(r);
    }
  }
  Reshape(plan);
}

int64_t TDocumentList::DeleteLines(int32_t index, int32_t count) {
  if (index < 0 || count < 0 || int64_t{index} + count > lineCount_)
    throw EFragmentionManagerError::Fmt("TDocumentList.DeleteLines Index=%d Count=%d LineCount=%d", index, count, lineCount_);
  if (count == 0) return 0;
  const int32_t S = sizes_.BlockSize;
  int64_t fB;
  const int32_t b = Locate(index, fB);
  int64_t fL;
  const int32_t l = Locate(index + count - 1, fL);
  const int64_t p = index - fB;                                                  // the head kept in B
  const int64_t t = fL + blocks_[static_cast<size_t>(l)].Count - (int64_t{index} + count);  // the tail kept in L
  const bool hasA = b > 0;
  const int64_t a = hasA ? blocks_[static_cast<size_t>(b - 1)].Count : 0;
  const bool hasE = l + 1 < BlockCount();
  const int64_t e = hasE ? blocks_[static_cast<size_t>(l + 1)].Count : 0;

  TReshapePlan plan;
  plan.DeleteFrom = index;
  plan.DeleteTo = int64_t{index} + count;
  plan.First = b;
  plan.Last = l + 1;
  plan.FirstLine = fB;
  auto add = [&](int64_t lines) { plan.Counts.push_back(static_cast<int32_t>(lines)); };
  if (p == 0 && t == 0) {
    // B through L go whole.
  } else if (hasA && a + p + t <= S) {
    plan.First = b - 1;
    plan.FirstLine = fB - a;
    add(a + p + t);
  } else if (hasE && e + p + t <= S) {
    plan.Last = l + 2;
    add(p + t + e);
  } else if (p > 0 && t > 0) {
    if (l == b || p + t <= S) {
      add(p + t);
    } else {
      add(p);
      add(t);
    }
  } else {
    add(p + t);
  }
  return Reshape(plan);
}

// Replaces blocks [First, Last) by blocks of the plan's Counts holding the same lines, less the
// deleted ones and with the new empty ones. Everything that can fail (paging in, taking pages,
// reading the records of deleted blocks) happens before anything changes.
int64_t TDocumentList::Reshape(const TReshapePlan& plan) {
  const int32_t S = sizes_.BlockSize;
  const bool deleting = plan.DeleteTo > plan.DeleteFrom;

  std::vector<TRun> runs;
  bool inserted = plan.NewLines == 0;
  int64_t start = plan.FirstLine;
  for (int32_t b = plan.First; b < plan.Last; ++b) {
    const int64_t count = blocks_[static_cast<size_t>(b)].Count;
    auto keep = [&](int64_t from, int64_t to) {
      from = std::max<int64_t>(from, 0);
      to = std::min(to, count);
      if (from < to) runs.push_back({b, static_cast<int32_t>(from), static_cast<int32_t>(to), 0});
    };
    if (!inserted && plan.InsertAt < start + count) {
      keep(0, plan.InsertAt - start);
      runs.push_back({-1, 0, 0, plan.NewLines});
      inserted = true;
      keep(plan.InsertAt - start, count);
    } else if (deleting) {
      keep(0, plan.DeleteFrom - start);
      keep(plan.DeleteTo - start, count);
    } else {
      keep(0, count);
    }
    start += count;
  }
  if (!inserted) runs.push_back({-1, 0, 0, plan.NewLines});

  // A new block holding any kept record needs a page; one of new lines only is left out.
  int64_t items = 0;
  for (const TRun& run : runs) items += run.Length();
  int64_t planned = 0;
  for (int32_t count : plan.Counts) {
    if (count < 1 || count > S) throw EFragmentionManagerError("TDocumentList: a block of the plan is out of range.");
    planned += count;
  }
  if (planned != items) throw EFragmentionManagerError("TDocumentList: the plan loses lines.");
  std::vector<bool> needsPage(plan.Counts.size());
  int32_t pagesNeeded = 0;
  {
    TRunReader reader(runs);
    for (size_t k = 0; k < plan.Counts.size(); ++k) {
      for (int64_t need = plan.Counts[k]; need > 0;)
        need -= reader.Take(need, [&](const TRun& run, int64_t, int64_t) { needsPage[k] = needsPage[k] || run.Block >= 0; });
      pagesNeeded += needsPage[k];
    }
  }

  TPinGuard guard(*this);
  std::vector<int32_t> kept;  // blocks that keep records, ascending
  for (const TRun& run : runs)
    if (run.Block >= 0 && (kept.empty() || kept.back() != run.Block)) kept.push_back(run.Block);
  std::vector<int32_t> pool;  // their pages, then pages taken for new blocks
  for (int32_t b : kept) {
    pool.push_back(PageIn(b));
    guard.Pin(pool.back());
  }
  const size_t keptPages = pool.size();
  while (static_cast<int32_t>(pool.size()) < pagesNeeded) {
    pool.push_back(AcquirePage());
    guard.Taken(pool.back());
  }
  std::vector<int32_t> doomedPages;              // resident blocks that keep nothing
  std::vector<std::pair<int64_t, int64_t>> doomedRegions;  // regions of deleted lines in the block file
  int64_t removed = 0;
  if (deleting) {
    std::vector<TLineRecord> stored;
    for (int32_t b = plan.First; b < plan.Last; ++b) {
      if (std::binary_search(kept.begin(), kept.end(), b)) continue;
      const TBlock& block = blocks_[static_cast<size_t>(b)];
      if (block.Page >= 0) {
        doomedPages.push_back(block.Page);
      } else if (block.SlotOffset >= 0) {
        ReadStoredRecords(block, stored);
        for (const TLineRecord& record : stored) {
          removed += record.CharCount();
          if (record.SwapOffset >= 0) doomedRegions.emplace_back(record.SwapOffset, record.RegionSize());
        }
      }
    }
  }

  // From here on nothing reads or writes a file.
  auto discard = [&](TLineRecord& record) {
    removed += record.CharCount();
    ReturnRegion(record);
    DropText(record);
  };
  for (int32_t page : doomedPages)
    for (int32_t i = 0; i < blocks_[static_cast<size_t>(pages_[static_cast<size_t>(page)].Block)].Count; ++i)
      discard(*Slots(page)[i]);
  for (const auto& [offset, size] : doomedRegions) regions_.FreeBlock(offset, size);

  // Slots that hold no kept record: deleted records, the unused tails of the pages, new pages.
  std::vector<TLineRecord*> spares;
  spares.reserve(pool.size() * static_cast<size_t>(S));
  start = plan.FirstLine;
  for (int32_t b = plan.First; b < plan.Last; ++b) {
    const TBlock& block = blocks_[static_cast<size_t>(b)];
    if (std::binary_search(kept.begin(), kept.end(), b)) {
      TLineRecord** slots = Slots(block.Page);
      for (int32_t i = 0; i < block.Count; ++i) {
        if (start + i >= plan.DeleteFrom && start + i < plan.DeleteTo) {
          discard(*slots[i]);
          spares.push_back(slots[i]);
        }
      }
      spares.insert(spares.end(), slots + block.Count, slots + S);
    }
    start += block.Count;
  }
  for (size_t i = keptPages; i < pool.size(); ++i) spares.insert(spares.end(), Slots(pool[i]), Slots(pool[i]) + S);

  // Lay the runs out over the new blocks: the slot arrays of the pool's pages, in order, are
  // built apart and copied over once every old array has been read.
  std::vector<TBlock> made(plan.Counts.size());
  std::vector<TLineRecord*> layout;
  layout.reserve(pool.size() * static_cast<size_t>(S));
  {
    TRunReader reader(runs);
    size_t used = 0;  // pages of the pool given to new blocks
    for (size_t k = 0; k < plan.Counts.size(); ++k) {
      TBlock& block = made[k];
      block.Count = plan.Counts[k];
      if (needsPage[k]) block.Page = pool[used++];
      for (int64_t need = block.Count; need > 0;) {
        need -= reader.Take(need, [&](const TRun& run, int64_t from, int64_t n) {
          if (block.Page < 0) return;
          if (run.Block >= 0) {
            TLineRecord** slots = Slots(blocks_[static_cast<size_t>(run.Block)].Page);
            layout.insert(layout.end(), slots + from, slots + from + n);
          } else {
            for (int64_t i = 0; i < n; ++i) {
              TLineRecord* record = spares.back();
              spares.pop_back();
              *record = TLineRecord{};
              layout.push_back(record);
            }
          }
        });
      }
      if (block.Page < 0) continue;
      for (auto it = layout.end() - block.Count; it != layout.end(); ++it) block.EndCount += (*it)->EndKind != kEndContinued;
      layout.insert(layout.end(), spares.end() - (S - block.Count), spares.end());
      spares.resize(spares.size() - static_cast<size_t>(S - block.Count));
    }
  }
  // Pages left over keep spare slots only.
  layout.insert(layout.end(), spares.begin(), spares.end());
  if (layout.size() != pool.size() * static_cast<size_t>(S))
    throw EFragmentionManagerError("TDocumentList: record slots were lost while moving lines.");
  for (size_t i = 0; i < pool.size(); ++i)
    std::copy_n(layout.begin() + static_cast<ptrdiff_t>(i) * S, S, Slots(pool[i]));

  // The block list: the old blocks' slots and the unused pages go, the new blocks come in.
  for (int32_t b = plan.First; b < plan.Last; ++b)
    if (blocks_[static_cast<size_t>(b)].SlotOffset >= 0) slots_.FreeSlot(blocks_[static_cast<size_t>(b)].SlotOffset);
  for (int32_t page : doomedPages) ReleasePage(page);
  for (size_t i = static_cast<size_t>(pagesNeeded); i < pool.size(); ++i) ReleasePage(pool[i]);
  const int32_t shift = static_cast<int32_t>(made.size()) - (plan.Last - plan.First);
  blocks_.erase(blocks_.begin() + plan.First, blocks_.begin() + plan.Last);
  blocks_.insert(blocks_.begin() + plan.First, made.begin(), made.end());
  for (TPage& page : pages_)
    if (page.Block >= plan.Last) page.Block += shift;
  for (size_t k = 0; k < made.size(); ++k) {
    ForgetTextRun(blocks_[static_cast<size_t>(plan.First) + k]);
    if (made[k].Page < 0) continue;
    TPage& page = pages_[static_cast<size_t>(made[k].Page)];
    page.Block = plan.First + static_cast<int32_t>(k);
    page.Dirty = true;
    page.Unchecked = true;
    if (page.Node)
      TouchPage(made[k].Page);
    else
      page.Node = queue_.Push(&page);
  }
  lineCount_ = static_cast<int32_t>(lineCount_ + plan.NewLines - (plan.DeleteTo - plan.DeleteFrom));
  // The lines before the region did not move; the blocks after it moved whole.
  if (formerBlock_ >= plan.Last) {
    formerBlock_ += shift;
    formerFirst_ += plan.NewLines - (plan.DeleteTo - plan.DeleteFrom);
  } else if (formerBlock_ >= plan.First) {
    formerBlock_ = -1;
    formerFirst_ = 0;
  }
  cacheBlock_ = plan.First < BlockCount() ? plan.First : -1;
  cacheFirst_ = cacheBlock_ >= 0 ? plan.FirstLine : 0;
  guard.Commit();
  return removed;
}

}  // namespace qm
