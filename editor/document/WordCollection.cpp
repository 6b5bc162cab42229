// The set of UTF-16 code units that count as word characters, with its stored binary form.
#include "editor/document/WordCollection.h"

#include <cstring>

namespace qm {

namespace {
// Holds one bit per UTF-16 unit and stores the table as raw bytes. Changes go through SetWordChar
// or Replace, which call Changed only when some bit really differs, so loading an identical set
// notifies nobody.
constexpr const char* kBadSize = "WordCollection: %lld bytes where %d are stored";
}  // namespace

void TWordCollection::SetWordChar(char16_t ch, bool value) {
  // For 0x41 the byte index is 8 and the bit is 1, so the mask is 2.
  const auto mask = static_cast<uint8_t>(1u << (ch & 7));
  uint8_t& byte = bits_[ch >> 3];
  const auto updated = static_cast<uint8_t>(value ? byte | mask : byte & ~mask);
  if (updated == byte) return;
  byte = updated;
  Changed();
}

void TWordCollection::Replace(const TBits& bits) {
  if (bits == bits_) return;
  // Stored before Changed runs, so an override already sees the new set.
  bits_ = bits;
  Changed();
}

void TWordCollection::Assign(const TWordCollection& source) { Replace(source.bits_); }

std::string TWordCollection::SaveToBytes() const {
  return std::string(reinterpret_cast<const char*>(bits_.data()), bits_.size());
}

void TWordCollection::WriteData(TStream& stream) const { stream.WriteBuffer(bits_.data(), kBitsSize); }

void TWordCollection::LoadFromBytes(std::string_view bytes) {
  if (bytes.size() != static_cast<size_t>(kBitsSize))
    throw EReadError::Fmt(kBadSize, static_cast<long long>(bytes.size()), kBitsSize);
  TBits bits;
  std::memcpy(bits.data(), bytes.data(), bits.size());
  Replace(bits);
}

void TWordCollection::ReadData(TStream& stream) {
  // Read into a local table, so that a short read leaves bits_ as it was.
  TBits bits;
  const int64_t got = stream.Read(bits.data(), kBitsSize);
  if (got != kBitsSize) throw EReadError::Fmt(kBadSize, static_cast<long long>(got), kBitsSize);
  Replace(bits);
}

}  // namespace qm
