/*
 * Hands out one info object per file, found first by the name as given and then by its expanded
 * path. Infos and their owner stay in step both ways: a destroyed info has its owner forget it,
 * and Clear destroys the infos itself.
 */
#include "foundation/FileSelecter.h"

#include <algorithm>

#include "foundation/PathNames.h"

namespace qm {

TFileSelecterInfo::~TFileSelecterInfo() {
  if (Owner) Owner->Forget(this);
}

void TFileSelecter::Forget(TFileSelecterInfo* info) {
  // Runs from the end, so a deletion does not shift entries still to be checked.
  for (int32_t i = GetCount() - 1; i >= 0; --i)
    if (GetData(i) == info) Delete(i);
  infos_.erase(std::remove(infos_.begin(), infos_.end(), info), infos_.end());
  if (OnRemove) OnRemove(info);
}

TFileSelecterInfo* TFileSelecter::FindOrAdd(const std::string& fileName) {
  const int32_t index = IndexOf(fileName);
  if (index >= 0) return static_cast<TFileSelecterInfo*>(GetData(index));
  // Another spelling of a known path shares its info and gets no map entry.
  if (TFileSelecterInfo* known = Find(fileName)) return known;
  auto info = std::make_unique<TFileSelecterInfo>(ExpandPath(baseDir_, fileName), this);
  infos_.push_back(info.get());
  Add(fileName, info.get());
  TFileSelecterInfo* added = info.release();
  if (OnAdd) OnAdd(added);
  return added;
}

TFileSelecterInfo* TFileSelecter::Find(const std::string& fileName) const {
  const std::string fullPath = ExpandPath(baseDir_, fileName);
  for (TFileSelecterInfo* info : infos_)
    if (info->FullPath == fullPath) return info;
  return nullptr;
}

void TFileSelecter::Clear() {
  const std::vector<TFileSelecterInfo*> infos = std::move(infos_);
  infos_.clear();
  for (TFileSelecterInfo* info : infos) {
    // Cut first, so the info's destructor does not call back into Forget.
    info->Owner = nullptr;
    if (OnRemove) OnRemove(info);
    delete info;
  }
  THashList::Clear();
}

}  // namespace qm
