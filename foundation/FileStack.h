// A stack of fixed-size records with random access that keeps two pages in memory and spills
// the rest to a temporary file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/TempFileStream.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Object.h"

namespace qm {

QM_DECLARE_EXCEPTION(EFileStackError, Exception);

inline constexpr const char* kFileStackPrevError = "FileStack Prev Error";
inline constexpr const char* kFileStackIndexError = "FileStack Index Error. Index: %d Count:%d";

class TFileStack : public TObject {
public:
  // Called for every record of a page just before the page is written to the file.
  using TPageOutEvent = std::function<void(void* item)>;

  TFileStack(int32_t itemSize, int32_t itemsPerPage);
  ~TFileStack() override;
  // Deleted so the pages and the file have one owner.
  TFileStack(const TFileStack&) = delete;
  TFileStack& operator=(const TFileStack&) = delete;

  // Writes the record at Position, then advances.
  void Push(const void* buffer);
  // Steps back one record, then copies it out; raises the prev error at position 0.
  void Pop(void* buffer);
  void Peek(void* buffer) const;
  void Advance();
  void ReadItem(int32_t index, void* buffer);
  void WriteItem(int32_t index, const void* buffer);
  // Drops the records above Position, as a new edit drops the redo tail of an undo history.
  void Truncate();
  void Clear();

  int32_t Position() const { return position_; }
  int32_t Count() const { return count_; }
  int32_t ItemSize() const { return itemSize_; }
  int32_t ItemsPerPage() const { return itemsPerPage_; }

  // Raises EFileStackError naming the first broken rule.
  void CheckInvariants() const;

  TPageOutEvent OnPageOut;

private:
  int64_t WindowEnd() const { return int64_t{pageBase_} + 2 * int64_t{itemsPerPage_}; }
  uint8_t* InWindow(int32_t index) const;
  void CheckIndex(int32_t index) const;
  void WritePage(uint8_t* page, int32_t first, int32_t& dirty);
  void ReadPage(uint8_t* page, int32_t first);
  void ReadRecords(int64_t first, int64_t count, uint8_t* buffer);
  void WriteRecords(int64_t first, int64_t count, const uint8_t* buffer);

  std::unique_ptr<TTempFileStream> file_;
  std::unique_ptr<uint8_t[]> pages_;  // both pages in one block
  int32_t itemSize_;
  int32_t itemsPerPage_;
  int32_t pageBase_ = 0;
  uint8_t* lowPage_;
  uint8_t* highPage_;
  int32_t lowDirty_ = 0;
  int32_t highDirty_ = 0;
  int32_t position_ = 0;
  int32_t count_ = 0;
  size_t pageBytes_;
};

}  // namespace qm
