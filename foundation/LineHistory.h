// Most-recent-first lists of entered texts and opened files, kept as notifying stores under
// "Count" and "History" with the entry's number.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/NotifyStore.h"

namespace qm {

using TStringCompare = std::function<int(const std::string& s1, const std::string& s2)>;

// The add rule on any list: an equal entry moves to the top and takes the new text; a new one
// goes on top and the oldest fall off beyond maxCount. False only for an empty s.
bool AddStringHistory(std::vector<std::string>& strings, const std::string& s, const TStringCompare& compare,
                      int32_t maxCount);

class TLineHistory : public TCustomNotifyStore {
public:
  void Add(const std::string& s);
  // Removes the first equal line.
  void Delete(const std::string& s);
  // Replaces the lines without a notification. The store's own Assign stays visible beside it.
  using TCustomStore::Assign;
  void Assign(const std::vector<std::string>& strings) { lines_ = strings; }

  const std::vector<std::string>& Lines() const { return lines_; }
  int32_t MaxCount() const { return maxCount_; }
  void SetMaxCount(int32_t maxCount) { maxCount_ = maxCount; }

  // 0 when the two name one entry; byte order here.
  virtual int Compare(const std::string& s1, const std::string& s2) const;

protected:
  // Reads at most MaxCount entries; a missing key ends the reading quietly with what was read.
  void LoadData(TStoreReader& reader) override;
  void SaveData(TStoreWriter& writer) override;
  // How an entry is stored and read back; the identity here.
  virtual std::string StoredForm(const std::string& line) const { return line; }
  virtual std::string LoadedForm(const std::string& value) const { return value; }

private:
  std::vector<std::string> lines_;
  int32_t maxCount_ = 16;
};

// File names. Linux names differ by letter case, so they compare exactly, as lines do.
class TFileHistory : public TLineHistory {};

// File names stored relative to the folder of the store's file, so a project can move.
class TFileHistoryEx : public TFileHistory {
protected:
  std::string StoredForm(const std::string& line) const override;
  std::string LoadedForm(const std::string& value) const override;

private:
  std::string BaseFolder() const;
};

}  // namespace qm
