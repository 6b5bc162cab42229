/*
 * Keeps texts newest first and moves them to and from a store. One free function does the adding
 * and takes the comparison as a parameter, so the class's virtual comparison decides what counts
 * as a repeat. Saving and loading pass lines through two virtual conversions, which the file-name
 * variant overrides to store paths relative to its store's folder.
 */
#include "foundation/LineHistory.h"

#include <algorithm>

#include "foundation/PathNames.h"
#include "foundation/StoredCount.h"
#include "platform/rtl/NumberText.h"

namespace qm {

bool AddStringHistory(std::vector<std::string>& strings, const std::string& s, const TStringCompare& compare,
                      int32_t maxCount) {
  if (s.empty()) return false;
  size_t found = 0;
  while (found < strings.size() && compare(strings[found], s) != 0) ++found;
  if (found == strings.size()) {
    strings.insert(strings.begin(), s);
    // A zero or negative maxCount gives limit 0, which drops even the entry just inserted; the
    // result is still true.
    const size_t limit = maxCount > 0 ? static_cast<size_t>(maxCount) : 0;
    while (strings.size() > limit) strings.pop_back();
  } else {
    if (found > 0) {
      std::string moved = std::move(strings[found]);
      strings.erase(strings.begin() + static_cast<std::ptrdiff_t>(found));
      strings.insert(strings.begin(), std::move(moved));
    }
    strings.front() = s;  // the newest spelling wins
  }
  return true;
}

int TLineHistory::Compare(const std::string& s1, const std::string& s2) const { return s1.compare(s2); }

void TLineHistory::Add(const std::string& s) {
  const auto compare = [this](const std::string& a, const std::string& b) { return Compare(a, b); };
  if (AddStringHistory(lines_, s, compare, maxCount_)) Changed();
}

void TLineHistory::Delete(const std::string& s) {
  for (auto line = lines_.begin(); line != lines_.end(); ++line) {
    if (Compare(*line, s) == 0) {
      lines_.erase(line);
      Changed();
      // Leaves at once, since the erase has invalidated the iterator.
      return;
    }
  }
}

void TLineHistory::LoadData(TStoreReader& reader) {
  lines_.clear();
  // The batch folds the Changed() calls below into a single notification; if no entry is loaded,
  // this batch sends none.
  BeginUpdate();
  try {
    // Entry 0 is the newest, so the cap cuts off the oldest: with 20 stored and a maximum of 16,
    // History0 to History15 are read.
    const int32_t count = std::min(ReadStoredCount(reader, "Count"), maxCount_);
    for (int32_t i = 0; i < count; ++i) {
      const std::string value = reader.ReadString("History" + IntToText(i));
      if (value.empty()) continue;
      lines_.push_back(LoadedForm(value));
      Changed();
    }
  } catch (const std::exception&) {
    // A missing or unreadable key: keep what was read.
  }
  EndUpdate();
}

void TLineHistory::SaveData(TStoreWriter& writer) {
  writer.WriteInteger("Count", static_cast<int32_t>(lines_.size()));
  for (size_t i = 0; i < lines_.size(); ++i) writer.WriteString("History" + IntToText(static_cast<int64_t>(i)), StoredForm(lines_[i]));
}

std::string TFileHistoryEx::BaseFolder() const {
  const std::string file = FileName().string();
  const size_t slash = file.find_last_of('/');
  // Keeps the slash: "/a/b/p.cfg" gives "/a/b/". A name without a slash gives an empty base, and
  // both conversions then leave lines unchanged.
  return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

std::string TFileHistoryEx::StoredForm(const std::string& line) const {
  const std::string base = BaseFolder();
  return base.empty() ? line : MakeRelativePath(base, line);
}

std::string TFileHistoryEx::LoadedForm(const std::string& value) const {
  const std::string base = BaseFolder();
  return base.empty() ? value : ExpandPath(base, value);
}

}  // namespace qm
