/*
 * Keeps copies of watch results in a list searched by expression and code. Add appends without
 * looking for an equal key, and TryGet returns the first match, so a duplicate would stay hidden
 * behind the older item.
 */
#include "debug/session/VarCache.h"

#include "debug/session/WatchData.h"

namespace qm {

TVarCacheItem& TVarCache::Add(const TWatchData& watch) {
  auto item = std::make_unique<TVarCacheItem>();
  item->Name = watch.Expression();
  item->Code = watch.CharCode();
  Update(watch, *item);
  items_.push_back(std::move(item));
  return *items_.back();
}

TVarCacheItem* TVarCache::TryGet(const std::u16string& name, TCharCode code) {
  for (const auto& item : items_)
    if (item->Code == code && item->Name == name) return item.get();
  return nullptr;
}

// The key is left alone, so the watch must still hold the item's own expression and code.
void TVarCache::Update(const TWatchData& watch, TVarCacheItem& item) {
  item.State = watch.State();
  item.RawResult = watch.RawResult();
  item.DisplayText = watch.DisplayText();
  item.ResultLines = watch.ResultLines();
}

void TVarCache::Clear() { items_.clear(); }

}  // namespace qm
