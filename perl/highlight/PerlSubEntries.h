// The positions of the sub names of a Perl document, for the IDE's lists: every entry sorted by
// position, and the entries added since the last analysis ended.
#pragma once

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
  // edit was elsewhere) updates that entry instead of adding a second one.
  void Add(int32_t startLine, int32_t startColumn, int32_t endLine, int32_t endColumn);
  // Frees the entries that start in [first, first + count); true when there were any.
  bool FreeLines(int32_t first, int32_t count);
  // After an edit: entries on the replaced lines are freed, later ones move.
  bool LinesChanged(const TDPUpdateLine& change);
  void Clear();

  const std::vector<std::unique_ptr<TPerlSubEntry>>& All() const { return all_; }
  const std::vector<const TPerlSubEntry*>& Added() const { return added_; }
  void ForgetAdded() { added_.clear(); }

private:
  void Free(std::vector<std::unique_ptr<TPerlSubEntry>>::iterator first,
            std::vector<std::unique_ptr<TPerlSubEntry>>::iterator last);

  std::vector<std::unique_ptr<TPerlSubEntry>> all_;
  std::vector<const TPerlSubEntry*> added_;
};

}  // namespace qm
