// The most-recent-first list of opened documents, each with its character code, stored as
// "History" 1..n with the value path;code-name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/CharCode.h"
#include "foundation/NotifyStore.h"

namespace qm {

struct TFileHistoryItem {
  std::string FileName;
  TCharCode CharCode = TCharCode::ccSJIS;
};

class TDocFileHistory : public TCustomNotifyStore {
public:
  void Add(const std::string& fileName) { AddEx(fileName, defaultCharCode_); }
  // An entry of the same name moves to the top and takes the new code.
  void AddEx(const std::string& fileName, TCharCode charCode);
  void Remove(const std::string& fileName);
  void Clear();

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  // Newest first.
  const TFileHistoryItem& Items(int32_t index) const { return items_.at(static_cast<size_t>(index)); }
  TCharCode DefaultCharCode() const { return defaultCharCode_; }
  void SetDefaultCharCode(TCharCode code) { defaultCharCode_ = code; }
  int32_t MaxCount() const { return maxCount_; }
  void SetMaxCount(int32_t maxCount) { maxCount_ = maxCount; }

protected:
  // A missing key ends the reading quietly with what was read.
  void LoadData(TStoreReader& reader) override;
  void SaveData(TStoreWriter& writer) override;

private:
  TCharCode defaultCharCode_ = TCharCode::ccSJIS;
  std::vector<TFileHistoryItem> items_;
  int32_t maxCount_ = 16;
};

}  // namespace qm
