/*
 * Runs whole loads and saves of one or more stores over the registry, a stream or a file. Each
 * public method records the file name, brackets the work with the first store's Begin and End
 * hooks, and makes a reader or writer. The road then visits the first store and the further ones
 * in order, each in its own section: published properties first, then the store's own keys, then
 * the event.
 */
#include "foundation/CustomStore.h"

#include "foundation/RegStore.h"
#include "foundation/StreamStore.h"
#include "platform/os/AtomicFile.h"
#include "platform/rtl/FileStream.h"

namespace qm {

namespace {

// Runs the end step of a road also when the road raised.
template <class End>
class RoadEnd {
public:
  explicit RoadEnd(End end) : end_(std::move(end)) {}
  // Destructors are noexcept by default, so without noexcept(false) an end step that throws after
  // a successful road would end the program instead of reaching the caller.
  ~RoadEnd() noexcept(false) {
    if (std::uncaught_exceptions() > uncaught_) {
      try {
        end_();
      } catch (...) {
        // The first failure is the one to report.
      }
    } else {
      end_();
    }
  }

private:
  End end_;
  // Taken at construction, so a road run while an older exception unwinds is judged on its own: 1
  // before and 1 after means this road succeeded.
  int uncaught_ = std::uncaught_exceptions();
};

}  // namespace

const TStoreProperties& TCustomStore::PublishedProperties() const {
  static const TStoreProperties none;
  return none;
}

void TCustomStore::LoadSection(TStoreReader& reader) {
  reader.OpenSection(name_);
  for (const TStoreProperty& property : PublishedProperties()) {
    try {
      property.load(*this, reader);
    } catch (...) {
      // A missing or unreadable value leaves the property as it was.
    }
  }
  // Unlike a property's failure, an exception from here on leaves the method and ends the road, so
  // later stores are not loaded.
  LoadData(reader);
  if (OnLoad) OnLoad(reader);
}

void TCustomStore::SaveSection(TStoreWriter& writer) {
  writer.OpenSection(name_);
  for (const TStoreProperty& property : PublishedProperties()) property.save(*this, writer);
  SaveData(writer);
  if (OnSave) OnSave(writer);
}

void TCustomStore::LoadRoad(TStoreReader& reader, TStores stores) {
  LoadSection(reader);
  for (TCustomStore* store : stores) store->LoadSection(reader);
}

void TCustomStore::SaveRoad(TStoreWriter& writer, TStores stores) {
  SaveSection(writer);
  for (TCustomStore* store : stores) store->SaveSection(writer);
  // Reached only when every section was written without an exception.
  writer.Commit();
}

void TCustomStore::RecordFileName(const std::filesystem::path& fileName, TStores stores) {
  fileName_ = fileName;
  for (TCustomStore* store : stores) store->fileName_ = fileName;
}

void TCustomStore::LoadAllFromRegistry(const std::string& keyPath, TStores stores) {
  RecordFileName({}, stores);
  BeginLoad();
  // Built after BeginLoad has returned, so EndLoad runs only for a load that began. Built before
  // the reader, so the reader is destroyed before EndLoad runs.
  RoadEnd end([this] { EndLoad(); });
  TRegStoreReader reader(rootKey_, keyPath);
  LoadRoad(reader, stores);
}

void TCustomStore::SaveAllToRegistry(const std::string& keyPath, TStores stores) {
  RecordFileName({}, stores);
  BeginSave();
  RoadEnd end([this] { EndSave(); });
  TRegStoreWriter writer(rootKey_, keyPath);
  SaveRoad(writer, stores);
}

void TCustomStore::LoadStreamRoad(TStream& stream, TStores stores) {
  BeginLoad();
  RoadEnd end([this] { EndLoad(); });
  TStreamStoreReader reader(stream);
  LoadRoad(reader, stores);
}

void TCustomStore::SaveStreamRoad(TStream& stream, TStores stores) {
  BeginSave();
  RoadEnd end([this] { EndSave(); });
  TStreamStoreWriter writer(stream);
  SaveRoad(writer, stores);
}

void TCustomStore::LoadFromStream(TStream& stream, TStores stores) {
  RecordFileName({}, stores);
  LoadStreamRoad(stream, stores);
}

void TCustomStore::SaveToStream(TStream& stream, TStores stores) {
  RecordFileName({}, stores);
  SaveStreamRoad(stream, stores);
}

void TCustomStore::LoadFromFile(const std::filesystem::path& fileName, TStores stores) {
  TFileStream file(fileName, TFileMode::OpenRead);
  RecordFileName(fileName, stores);
  LoadStreamRoad(file, stores);
}

void TCustomStore::SaveToFile(const std::filesystem::path& fileName, TStores stores) {
  // Recorded before the writing starts, because SaveData may need FileName to make paths relative.
  RecordFileName(fileName, stores);
  SaveFileAtomically(fileName, [&](TStream& stream) { SaveStreamRoad(stream, stores); });
}

// With two parts, "a,b,c" gives "a" and "b,c". With too few commas the rest goes into the current
// part and later parts keep their old values: "a" sets only the first and returns false.
bool SplitCommaFields(std::string_view text, std::span<std::string* const> parts) {
  if (parts.empty()) return true;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
      *parts[i] = std::string(text);
      return false;
    }
    *parts[i] = std::string(text.substr(0, comma));
    text.remove_prefix(comma + 1);
  }
  *parts.back() = std::string(text);
  return true;
}

}  // namespace qm
