// The key map of an editor: key words to function codes, sorted by key word, with its stored
// binary form. Copies share one entry list until one of them changes.
#include "editor/control/KeyControler.h"

#include <algorithm>

namespace qm {

namespace {

// Bindings sit in a vector ordered by key word, so lookups and inserts use binary search, and that
// vector is turned into a flat byte block and back. SetFuncCode detaches the list from its other
// holders before editing it, while Clear and loading replace a shared list. Reading runs from
// ReadData through LoadFromBytes to TakeEntries, which restores the sorted, one-entry-per-word
// order that the searches rely on.
constexpr int64_t kEntryCountBytes = 4;
constexpr int64_t kEntryBytes = 8;

// Every comparison goes through this, so the upper 16 bits are stored but ignored: 0x00014053 and
// 0x4053 both give 0x4053.
TKeyWord KeyWordOf(uint32_t key) { return static_cast<TKeyWord>(key & 0xFFFF); }

// Shifting sends the low byte out first whatever the host's byte order: 0x4053 becomes 53 40 00
// 00.
void PutUInt32(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

uint32_t GetUInt32(const unsigned char* bytes) {
  // The casts come before the shifts because a bare byte would be promoted to signed int, and a
  // shift by 24 could reach its sign bit.
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

[[noreturn]] void RefuseBlock(uint32_t count, int64_t bytes) {
  throw EReadError::Fmt("MapData: %u key entries do not fit in %lld bytes", count, static_cast<long long>(bytes));
}

}  // namespace

TKeyControler::TKeyControler() : entries_(std::make_shared<TEntries>()) {}

TKeyControler::TEntries& TKeyControler::Unshared() {
  if (entries_.use_count() > 1) entries_ = std::make_shared<TEntries>(*entries_);
  return *entries_;
}

void TKeyControler::Clear() {
  // A shared list is left to its other holders; a new empty one avoids copying entries only to
  // drop them.
  if (entries_.use_count() > 1)
    entries_ = std::make_shared<TEntries>();
  else
    entries_->clear();
}

void TKeyControler::SetFuncCode(uint32_t key, int32_t funcCode) {
  // Detaching comes before the search, since the iterator must belong to the list that is then
  // edited.
  TEntries& entries = Unshared();
  const TKeyWord word = KeyWordOf(key);
  const auto at = std::lower_bound(entries.begin(), entries.end(), word,
                                   [](const TKeyMapEntry& entry, TKeyWord w) { return KeyWordOf(entry.Key) < w; });
  // An existing entry keeps its stored Key, upper bits included; only the code changes.
  if (at != entries.end() && KeyWordOf(at->Key) == word)
    at->FuncCode = funcCode;
  else
    entries.insert(at, TKeyMapEntry{key, funcCode});
}

bool TKeyControler::GetFuncCode(uint32_t key, int32_t& funcCode) const {
  const TKeyWord word = KeyWordOf(key);
  const auto at = std::lower_bound(entries_->begin(), entries_->end(), word,
                                   [](const TKeyMapEntry& entry, TKeyWord w) { return KeyWordOf(entry.Key) < w; });
  // lower_bound stops at the first word not below the wanted one, which may be a larger word.
  if (at == entries_->end() || KeyWordOf(at->Key) != word) return false;
  funcCode = at->FuncCode;
  return true;
}

std::string TKeyControler::SaveToBytes() const {
  std::string out;
  out.reserve(static_cast<size_t>(kEntryCountBytes + kEntryBytes * static_cast<int64_t>(entries_->size())));
  PutUInt32(out, static_cast<uint32_t>(entries_->size()));
  for (const TKeyMapEntry& entry : *entries_) {
    PutUInt32(out, entry.Key);
    PutUInt32(out, static_cast<uint32_t>(entry.FuncCode));
  }
  return out;
}

void TKeyControler::WriteData(TStream& stream) const {
  const std::string bytes = SaveToBytes();
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

// Maps written here are sorted already; a block from elsewhere may not be, and binary search
// would then miss keys.
void TKeyControler::TakeEntries(TEntries entries) {
  // Stability keeps equal words in block order, so the loop below lets the later entry overwrite
  // the earlier.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const TKeyMapEntry& a, const TKeyMapEntry& b) { return KeyWordOf(a.Key) < KeyWordOf(b.Key); });
  TEntries unique;
  unique.reserve(entries.size());
  for (const TKeyMapEntry& entry : entries) {
    if (!unique.empty() && KeyWordOf(unique.back().Key) == KeyWordOf(entry.Key))
      unique.back() = entry;
    else
      unique.push_back(entry);
  }
  entries_ = std::make_shared<TEntries>(std::move(unique));
}

void TKeyControler::LoadFromBytes(std::string_view bytes) {
  // Emptying first means that any throw below leaves an empty map.
  Clear();
  const auto size = static_cast<int64_t>(bytes.size());
  if (size < kEntryCountBytes)
    throw EReadError::Fmt("MapData: %lld bytes hold no entry count", static_cast<long long>(size));
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const uint32_t count = GetUInt32(data);
  // The product is taken in 64 bits: a count of 0x20000001 would wrap to 8 in 32 bits and pass for
  // a single entry.
  if (static_cast<int64_t>(count) * kEntryBytes != size - kEntryCountBytes) RefuseBlock(count, size - kEntryCountBytes);
  TEntries entries(count);
  for (uint32_t i = 0; i < count; ++i) {
    const unsigned char* entry = data + kEntryCountBytes + kEntryBytes * i;
    entries[i] = {GetUInt32(entry), static_cast<int32_t>(GetUInt32(entry + 4))};
  }
  TakeEntries(std::move(entries));
}

void TKeyControler::ReadData(TStream& stream) {
  Clear();
  unsigned char head[kEntryCountBytes];
  const int64_t got = stream.Read(head, kEntryCountBytes);
  if (got != kEntryCountBytes)
    throw EReadError::Fmt("MapData: %lld bytes hold no entry count", static_cast<long long>(got));
  const uint32_t count = GetUInt32(head);
  const int64_t left = std::max<int64_t>(stream.GetSize() - stream.GetPosition(), 0);
  // Only an upper limit, as other data may follow in the stream; it is tested before the block is
  // allocated.
  if (static_cast<int64_t>(count) * kEntryBytes > left) RefuseBlock(count, left);
  std::string block(static_cast<size_t>(kEntryCountBytes + count * kEntryBytes), '\0');
  // The count goes back in front so that LoadFromBytes sees a complete block.
  std::copy(head, head + kEntryCountBytes, block.begin());
  stream.ReadBuffer(block.data() + kEntryCountBytes, static_cast<int64_t>(count) * kEntryBytes);
  LoadFromBytes(block);
}

}  // namespace qm
