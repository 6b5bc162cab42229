// The base of every settings object: a store knows its section and loads and saves its
// published properties, and keys of its own, through a store reader or writer, alone or
// together with further stores, in the registry or in a stream-store text file.
#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "foundation/StoreIO.h"
#include "foundation/StoreProperty.h"
#include "platform/os/Registry.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/Stream.h"

namespace qm {

class TCustomStore;
using TStores = std::span<TCustomStore* const>;

class TCustomStore : public TObject {
public:
  TCustomStore() = default;
  // Deleted so listeners and owners never see a store copied behind their back.
  TCustomStore(const TCustomStore&) = delete;
  TCustomStore& operator=(const TCustomStore&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The file of the last load or save this store took part in, as the first store or a further
  // one, so that its own keys can hold paths relative to the file's folder. Empty after a
  // road through the registry or a plain stream, which have no file.
  const std::filesystem::path& FileName() const { return fileName_; }
  HKEY RootKey() const { return rootKey_; }
  void SetRootKey(HKEY rootKey) { rootKey_ = rootKey; }

  std::function<void(TStoreReader& reader)> OnLoad;
  std::function<void(TStoreWriter& writer)> OnSave;

  // This store and then each further store, in its own section under keyPath.
  void LoadFromRegistry(const std::string& keyPath) { LoadAllFromRegistry(keyPath, {}); }
  void SaveToRegistry(const std::string& keyPath) { SaveAllToRegistry(keyPath, {}); }
  void LoadAllFromRegistry(const std::string& keyPath, TStores stores);
  void SaveAllToRegistry(const std::string& keyPath, TStores stores);
  // A file that cannot be opened raises before anything changes. Saving replaces the file
  // only once the new text is complete, so a failed save keeps the old one.
  void LoadFromFile(const std::filesystem::path& fileName, TStores stores = {});
  void SaveToFile(const std::filesystem::path& fileName, TStores stores = {});
  void LoadFromStream(TStream& stream, TStores stores = {});
  void SaveToStream(TStream& stream, TStores stores = {});

  // Copies what the source's AssignTo gives; stores that can be copied override it.
  virtual void Assign(const TCustomStore& source) { source.AssignTo(*this); }

protected:
  virtual void AssignTo(TCustomStore& /*destination*/) const {}
  // A whole load or save runs between these, for the first store of the road only.
  virtual void EndLoad() {}
  virtual void EndSave() {}
  virtual void BeginLoad() {}
  virtual void BeginSave() {}
  // Keys of the store's own, after its published properties.
  virtual void LoadData(TStoreReader& /*reader*/) {}
  virtual void SaveData(TStoreWriter& /*writer*/) {}
  // The published properties in declaration order; none in the base.
  virtual const TStoreProperties& PublishedProperties() const;

private:
  void RecordFileName(const std::filesystem::path& fileName, TStores stores);
  void LoadStreamRoad(TStream& stream, TStores stores);
  void SaveStreamRoad(TStream& stream, TStores stores);
  void LoadRoad(TStoreReader& reader, TStores stores);
  void SaveRoad(TStoreWriter& writer, TStores stores);
  void LoadSection(TStoreReader& reader);
  void SaveSection(TStoreWriter& writer);

  std::string name_;
  std::filesystem::path fileName_;
  HKEY rootKey_ = HKEY_CURRENT_USER;
};

// Splits text at commas into as many fields as parts has; the last field takes the rest,
// commas included. False when text has fewer commas than parts.size() - 1.
bool SplitCommaFields(std::string_view text, std::span<std::string* const> parts);

}  // namespace qm
