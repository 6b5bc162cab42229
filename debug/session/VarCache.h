// The values the variable hints showed during the current break, so that resting on the same
// variable again asks the debugger nothing. The main window clears it at every break and at the
// session's end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "debug/WatchValue.h"
#include "foundation/CharCode.h"
#include "platform/rtl/Object.h"

namespace qm {

class TWatchData;

struct TVarCacheItem {
  std::u16string Name;  // the expression
  TCharCode Code = TCharCode::ccUnknown;  // the code the expression was sent in
  TWatchResultState State = TWatchResultState::None;
  std::string RawResult;
  std::u16string DisplayText;
  std::vector<std::u16string> ResultLines;
};

class TVarCache : public TObject {
public:
  // A new item with the watch's expression, code and result.
  TVarCacheItem& Add(const TWatchData& watch);
  // The first item of the name (compared exactly) and code, or null.
  TVarCacheItem* TryGet(const std::u16string& name, TCharCode code);
  // Refills the item from the watch's last result.
  static void Update(const TWatchData& watch, TVarCacheItem& item);
  void Clear();
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }

private:
  // Items keep their addresses while others are added.
  std::vector<std::unique_ptr<TVarCacheItem>> items_;
};

}  // namespace qm
