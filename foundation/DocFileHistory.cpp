/*
 * Keeps a list of file names without duplicates, newest first, and stores it under numbered keys.
 * Adding puts an entry in front, trims the oldest beyond the limit and reports the change. Loading
 * replaces the list with the stored entries in their stored order.
 */
#include "foundation/DocFileHistory.h"

#include <algorithm>

#include "foundation/StoredCount.h"
#include "platform/rtl/NumberText.h"

namespace qm {

void TDocFileHistory::AddEx(const std::string& fileName, TCharCode charCode) {
  if (fileName.empty()) return;
  size_t found = 0;
  while (found < items_.size() && items_[found].FileName != fileName) ++found;
  if (found == items_.size()) {
    items_.insert(items_.begin(), TFileHistoryItem{fileName, charCode});
    // With a limit of 2, adding c to a, b gives c, a. A limit of zero or less drops the new entry
    // too. Moving a known name needs no trim, as the size stays the same.
    const size_t limit = maxCount_ > 0 ? static_cast<size_t>(maxCount_) : 0;
    while (items_.size() > limit) items_.pop_back();
  } else {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(found));
    items_.insert(items_.begin(), TFileHistoryItem{fileName, charCode});
  }
  Changed();
}

void TDocFileHistory::Remove(const std::string& fileName) {
  for (auto item = items_.begin(); item != items_.end(); ++item) {
    if (item->FileName == fileName) {
      items_.erase(item);
      Changed();
      return;
    }
  }
}

void TDocFileHistory::Clear() {
  if (items_.empty()) return;
  items_.clear();
  Changed();
}

void TDocFileHistory::LoadData(TStoreReader& reader) {
  items_.clear();
  BeginUpdate();
  try {
    // A count above the limit reads only the newest entries, since key 1 holds the first.
    const int32_t count = std::min(ReadStoredCount(reader, "Count"), maxCount_);
    for (int32_t i = 1; i <= count; ++i) {
      const std::string value = reader.ReadString("History" + IntToText(i));
      // The code name follows the last ";": a file name may hold one itself.
      TFileHistoryItem item{value, defaultCharCode_};
      const size_t separator = value.rfind(';');
      if (separator != std::string::npos) {
        item.FileName = value.substr(0, separator);
        TCharCode code;
        // An unknown code name leaves the default code set above; the file name is still kept.
        if (CharCodeFromName(std::string_view(value).substr(separator + 1), code)) item.CharCode = code;
      }
      if (item.FileName.empty()) continue;
      items_.push_back(std::move(item));
      Changed();
    }
  } catch (const std::exception&) {
    // A missing or unreadable key: keep what was read.
  }
  EndUpdate();
}

void TDocFileHistory::SaveData(TStoreWriter& writer) {
  // LoadData reads the same keys from 1 and splits at the last ";", so "a;b.txt;UTF8" comes back
  // as "a;b.txt" with UTF8.
  writer.WriteInteger("Count", Count());
  for (int32_t i = 0; i < Count(); ++i)
    writer.WriteString("History" + IntToText(i + 1), items_[static_cast<size_t>(i)].FileName + ";" +
                                                          CharCodeName(items_[static_cast<size_t>(i)].CharCode));
}

}  // namespace qm
