// Work files: the files the IDE writes beside a script for the browser to read, one per request
// key, named Prefix + a hexadecimal counter + the extension, readable by their user alone. They
// are removed from disk when the manager is cleared, which its end does; a record, when given,
// lists them so that a later start removes them when the program was killed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "debug/cgi/WorkFileRecord.h"
#include "foundation/CustomHashList.h"
#include "platform/rtl/Object.h"

namespace qm {

// What a user of the manager keeps with a work file; owned by the manager.
class TWorkFileData {
public:
  virtual ~TWorkFileData() = default;
};

class TWorkFileManager : public TObject {
public:
  TWorkFileManager();
  ~TWorkFileManager() override;
  TWorkFileManager(const TWorkFileManager&) = delete;
  TWorkFileManager& operator=(const TWorkFileManager&) = delete;

  // The file of the key name + dir + ext. A new key gets a new empty file in dir, made so that no
  // existing file is ever taken over; a known key gets its file again (the caller overwrites it).
  // Empty when the file cannot be made: nothing is registered then.
  std::string CreateWorkFile(const std::string& name, const std::string& dir, const std::string& ext);
  // The file of the key, or empty.
  std::string FindWorkFile(const std::string& name, const std::string& dir, const std::string& ext) const;
  // -1 when absent.
  int32_t IndexOfKey(const std::string& name, const std::string& dir, const std::string& ext) const;
  // The entry whose file name is exactly fileName, or -1.
  int32_t IndexOfFile(const std::string& fileName) const;

  int32_t Count() const { return keys_->GetCount(); }
  const std::string& FileNames(int32_t index) const;
  // Null without data.
  TWorkFileData* Data(int32_t index) const;
  void SetData(int32_t index, std::unique_ptr<TWorkFileData> data);

  // Deletes every file from disk, tells OnDelete of each entry's data, then forgets them.
  void Clear();

  // Every file made from now on is noted in record.
  void SetRecord(std::unique_ptr<TWorkFileRecord> record) { record_ = std::move(record); }
  // Notes in the record a work file made again under its name, open as fd.
  void NoteMadeFile(const std::string& fileName, int fd);

  // The number tried next in a new file's name.
  int32_t Counter() const { return counter_; }
  std::string Prefix;
  // Hears of an entry's data just before it is freed.
  std::function<void(TObject* sender, TWorkFileData* data)> OnDelete;

private:
  struct TItem {
    std::string fileName;
    std::unique_ptr<TWorkFileData> data;
  };
  TItem& Item(int32_t index) const;

  std::unique_ptr<TCustomHashList> keys_;
  std::unique_ptr<TWorkFileRecord> record_;
  int32_t counter_ = 0;
};

}  // namespace qm
