// A growable array of pointers with linear and binary search, quicksort and sorted insert.
#pragma once

#include <cstdint>

#include "platform/rtl/Exception.h"
#include "platform/rtl/Object.h"

namespace qm {

class TArrayList : public TObject {
public:
  // Compare(item1, item2) < 0 when item1 sorts first; for searches the second is the key.
  using TCompare = int (*)(void* item1, void* item2);
  static constexpr int32_t kMaxListSize = 0x8000000;

  TArrayList() = default;
  ~TArrayList() override;
  // Deleted so the owned array is never shared.
  TArrayList(const TArrayList&) = delete;
  TArrayList& operator=(const TArrayList&) = delete;

  int32_t Add(void* item);
  void Insert(int32_t index, void* item);
  // Opens n uninitialised (zeroed) slots at index.
  void InsertRange(int32_t index, int32_t n);
  void Delete(int32_t index);
  void DeleteRange(int32_t index, int32_t n);
  void* Get(int32_t index) const;
  void Put(int32_t index, void* item);
  int32_t IndexOf(void* item) const;
  int32_t Remove(void* item);
  void SetCapacity(int32_t n);
  void SetCount(int32_t n);
  void Sort(TCompare compare);
  int32_t BinarySearch(void* key, TCompare compare) const;
  int32_t AddSorted(void* item, TCompare compare, bool allowDuplicates);

  int32_t Count() const { return count_; }
  int32_t Capacity() const { return capacity_; }
  int32_t Delta() const { return delta_; }
  void SetDelta(int32_t delta) { delta_ = delta > 0 ? delta : 1; }
  void** List() const { return list_; }

  virtual void Grow();
  virtual void Clear();
  // Raises the list error. An override must raise too: callers rely on it not returning.
  virtual void Error(const char* message, int32_t data) const;

private:
  [[noreturn]] void Fail(const char* message, int32_t data) const;
  void QuickSort(int32_t left, int32_t right, TCompare compare);

  void** list_ = nullptr;
  int32_t count_ = 0;
  int32_t capacity_ = 0;
  int32_t delta_ = 16;
};

// Messages of the list error; each takes the offending number.
inline constexpr const char* kListIndexError = "リストのインデックスが範囲を超えています (%d)";
inline constexpr const char* kListCapacityError = "リストの容量が超えました (%d)";
inline constexpr const char* kListCountError = "リストの個数を超えました (%d)";

}  // namespace qm
