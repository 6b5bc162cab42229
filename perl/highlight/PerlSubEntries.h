// The positions of the sub names of a Perl document, for the IDE's lists: every entry sorted by
// position, and the entries added since the last analysis ended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "editor/document/MOXDocumentEvents.h"
#include "platform/rtl/Method.h"

namespace qm {

struct TPerlSubEntry {
  int32_t StartLine = 0;
  int32_t StartColumn = 0;
  int32_t EndLine = 0;
  int32_t EndColumn = 0;  // after the name
};

// Told for every entry before it is freed.
using TPerlSubEntryEvent = TMethod<void(const TPerlSubEntry& entry)>;

class TPerlSubEntries {
public:
  TPerlSubEntries() = default;
  // Frees every entry through the event.
  ~TPerlSubEntries();
  // Deleted because the list of new entries points into the list of all.
  TPerlSubEntries(const TPerlSubEntries&) = delete;
  TPerlSubEntries& operator=(const TPerlSubEntries&) = delete;

  TPerlSubEntryEvent OnDeleteEntry;

  // A name found again where an entry already stands (its line analysed once more while the
  // edit was elsewhere) updates that entry instead of adding a second one. A new entry is in
  // Added at once and in All after ApplyChanges.
  void Add(int32_t startLine, int32_t startColumn, int32_t endLine, int32_t endColumn);
  // Tells the entries that start in [first, first + count) through the event, in the order of
  // their positions; they leave All at ApplyChanges. True when there were any.
  bool FreeLines(int32_t first, int32_t count);
  // Puts what Add and FreeLines held back into All: the entries after the changes move at most
  // once, as pointers, unread. The package calls it however an analysis ends.
  void ApplyChanges();
  // After an edit: entries on the replaced lines are freed, later ones move.
  bool LinesChanged(const TDPUpdateLine& change);
  void Clear();

  const std::vector<std::unique_ptr<TPerlSubEntry>>& All() const { return all_; }
  const std::vector<const TPerlSubEntry*>& Added() const { return added_; }
  void ForgetAdded() {
    added_.clear();
    addedInAll_ = 0;
  }

private:
  using TEntries = std::vector<std::unique_ptr<TPerlSubEntry>>;
  static constexpr size_t kNoChange = SIZE_MAX;

  void Tell(const TPerlSubEntry& entry);
  void ForgetAddedEntry(const TPerlSubEntry* entry, bool inAll);

  // Sorted by position. An analysis drops and finds many entries, line by line; inserting or
  // erasing each here would move every later entry each time. So while it runs, the entries it
  // drops stay in place, marked, and those it finds wait in found_ (sorted by position) until
  // ApplyChanges.
  TEntries all_;
  TEntries found_;
  // The indices in all_ of the first and the last entry dropped.
  size_t firstDropped_ = kNoChange;
  size_t lastDropped_ = kNoChange;
  std::vector<const TPerlSubEntry*> added_;
  // How many of added_ (its first ones) are in all_; the rest are in found_.
  size_t addedInAll_ = 0;
};

}  // namespace qm
