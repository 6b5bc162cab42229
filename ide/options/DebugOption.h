// The debug settings of a run: the switches given to the interpreter, the arguments given to
// the script, and the debug target that Run and Debug start in place of the active page's file.
#pragma once

#include <filesystem>
#include <string>

#include "foundation/NotifyStore.h"

namespace qm {

class TDebugOption : public TCustomNotifyStore {
public:
  TDebugOption();

  const std::string& Param() const { return param_; }
  void SetParam(const std::string& param);
  const std::string& Switch() const { return switch_; }
  void SetSwitch(const std::string& value);
  const std::string& Target() const { return target_; }
  // Names that differ only in letter case are different files here, so any change notifies.
  void SetTarget(const std::string& fileName);

protected:
  const TStoreProperties& PublishedProperties() const override;
  // "Target", relative to the folder of the file the store is kept in.
  void LoadData(TStoreReader& reader) override;
  void SaveData(TStoreWriter& writer) override;

private:
  std::string param_;
  std::string switch_;
  std::string target_;
};

// The target as kept in storeFile: relative to the file's folder, with "/". Without a file
// (the registry) it is kept as it is.
std::string StoredTargetName(const std::filesystem::path& storeFile, const std::string& target);
// The inverse: a stored name expanded against storeFile's folder, "\" read as a separator too
// because files written on Windows use it.
std::string LoadedTargetName(const std::filesystem::path& storeFile, const std::string& stored);

}  // namespace qm
