/*
 * Keeps the debug settings and reports only real changes: each setter returns early when the new
 * value equals the old one. Param and Switch load and save through the published properties, while
 * the target goes through LoadData and SaveData, because its stored form depends on the folder of
 * the store's file. StoredTargetName and LoadedTargetName convert between the two forms.
 */
#include "ide/options/DebugOption.h"

#include "foundation/PathNames.h"

namespace qm {

namespace {

const char* const kTargetKey = "Target";

// The folder the stored names are relative to, with the trailing "/" the path functions expect.
std::string StoreFolder(const std::filesystem::path& storeFile) {
  // With the error code a failed lookup does not throw; the path is then used as it was given.
  std::error_code error;
  std::filesystem::path file = std::filesystem::absolute(storeFile, error);
  if (error) file = storeFile;
  return file.parent_path().string() + "/";
}

}  // namespace

TDebugOption::TDebugOption() { SetName("Debug"); }

void TDebugOption::SetParam(const std::string& param) {
  if (param == param_) return;
  param_ = param;
  Changed();
}

void TDebugOption::SetSwitch(const std::string& value) {
  if (value == switch_) return;
  switch_ = value;
  Changed();
}

void TDebugOption::SetTarget(const std::string& fileName) {
  if (fileName == target_) return;
  target_ = fileName;
  Changed();
}

const TStoreProperties& TDebugOption::PublishedProperties() const {
  static const TStoreProperties properties{Published("Param", &TDebugOption::Param, &TDebugOption::SetParam),
                                           Published("Switch", &TDebugOption::Switch, &TDebugOption::SetSwitch)};
  return properties;
}

void TDebugOption::LoadData(TStoreReader& reader) {
  std::string stored;
  try {
    stored = reader.ReadString(kTargetKey);
  } catch (const Exception&) {
    return;  // no readable target stored: the current one stays
  }
  // Going through the setter means that a load which yields the current target notifies nothing.
  SetTarget(LoadedTargetName(FileName(), stored));
}

void TDebugOption::SaveData(TStoreWriter& writer) {
  writer.WriteString(kTargetKey, StoredTargetName(FileName(), target_));
}

std::string StoredTargetName(const std::filesystem::path& storeFile, const std::string& target) {
  // An empty target stays empty instead of being turned into a path.
  if (storeFile.empty() || target.empty()) return target;
  return MakeRelativePath(StoreFolder(storeFile), target);
}

std::string LoadedTargetName(const std::filesystem::path& storeFile, const std::string& stored) {
  if (storeFile.empty() || stored.empty()) return stored;
  return ExpandPath(StoreFolder(storeFile), stored);
}

}  // namespace qm
