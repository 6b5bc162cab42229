// One record per file, found under any of the names by which callers refer to it: the name as
// given, or any other name that expands to the same full path.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CustomHashList.h"

namespace qm {

class TFileSelecter;

class TFileSelecterInfo : public TObject {
public:
  TFileSelecterInfo(std::string fullPath, TFileSelecter* owner) : FullPath(std::move(fullPath)), Owner(owner) {}
  // Leaving its owner: every key that names it goes, and the owner's OnRemove hears of it.
  ~TFileSelecterInfo() override;

  std::string FullPath;
  TFileSelecter* Owner;
};

// Keys compare exactly: on Linux a.pl and A.pl are two files.
class TFileSelecter : public THashList {
public:
  TFileSelecter() = default;
  ~TFileSelecter() override { Clear(); }

  // The info of a known name, else of the same full path, else a new one (OnAdd fires).
  TFileSelecterInfo* FindOrAdd(const std::string& fileName);
  // The info whose full path the expanded name is, or null.
  TFileSelecterInfo* Find(const std::string& fileName) const;
  // Detaches and frees every info, firing OnRemove for each, then forgets every name.
  void Clear();

  const std::string& BaseDir() const { return baseDir_; }
  void SetBaseDir(std::string baseDir) { baseDir_ = std::move(baseDir); }

  std::function<void(TFileSelecterInfo* info)> OnAdd;
  std::function<void(TFileSelecterInfo* info)> OnRemove;

private:
  friend class TFileSelecterInfo;
  void Forget(TFileSelecterInfo* info);

  std::string baseDir_;
  std::vector<TFileSelecterInfo*> infos_;  // owned, each once
};

}  // namespace qm
