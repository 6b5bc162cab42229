// The key map of an editor: key words to function codes, sorted by key word, with its stored
// binary form. Copies share one entry list until one of them changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/control/KeyWord.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/Stream.h"

namespace qm {

// Also the stored form of an entry: key, then function code, 32 bits each, little-endian.
struct TKeyMapEntry {
  uint32_t Key;  // only the low 16 bits, the key word, tell keys apart
  int32_t FuncCode;
  friend bool operator==(const TKeyMapEntry&, const TKeyMapEntry&) = default;
};

class TKeyControler : public TObject {
public:
  // The name of the stored binary property: a 32-bit count, then that many 8-byte entries in
  // ascending key order.
  static constexpr const char* kPropertyName = "MapData";

  TKeyControler();
  // Copies share the entry list; the first change of either gives it a list of its own.
  TKeyControler(const TKeyControler&) = default;
  TKeyControler& operator=(const TKeyControler&) = default;

  void Clear();
  // One entry per key word: an existing entry takes the new code.
  void SetFuncCode(uint32_t key, int32_t funcCode);
  // False, leaving funcCode alone, when the key is not bound.
  bool GetFuncCode(uint32_t key, int32_t& funcCode) const;
  // Shares source's entries.
  void Assign(const TKeyControler& source) { *this = source; }

  int32_t GetCount() const { return static_cast<int32_t>(entries_->size()); }
  const TKeyMapEntry& GetEntry(int32_t index) const { return entries_->at(static_cast<size_t>(index)); }
  bool SharesEntriesWith(const TKeyControler& other) const { return entries_ == other.entries_; }

  // The stored property's data.
  std::string SaveToBytes() const;
  void WriteData(TStream& stream) const;
  // A block that is not exactly one count and its entries raises EReadError and leaves the map
  // empty. Entries are sorted by key word; of two with one key word the later one counts.
  void LoadFromBytes(std::string_view bytes);
  // Reads a block from the stream's position; its entries must fit in the bytes left.
  void ReadData(TStream& stream);

private:
  using TEntries = std::vector<TKeyMapEntry>;
  TEntries& Unshared();
  void TakeEntries(TEntries entries);

  std::shared_ptr<TEntries> entries_;
};

}  // namespace qm
