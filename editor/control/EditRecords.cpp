// The byte layout of edit records.
#include "editor/control/EditRecords.h"

#include <cstring>
#include <type_traits>

namespace qm {

namespace {

// Byte by byte, so the layout does not depend on the host's byte order.
template <class T>
void StoreLittle(T value, std::byte* out) {
  // Unsigned, so a negative value has a defined bit pattern to shift out.
  auto bits = static_cast<std::make_unsigned_t<T>>(value);
  // Lowest byte first: 258 as 32 bits is stored as 2, 1, 0, 0.
  for (size_t i = 0; i < sizeof(T); ++i, bits >>= 8) out[i] = static_cast<std::byte>(bits & 0xFF);
}

template <class T>
T LoadLittle(const std::byte* in) {
  std::make_unsigned_t<T> bits = 0;
  // Starts at the highest byte, so each shift makes room for the next lower one. The test comes
  // before the decrement because an unsigned index never drops below zero.
  for (size_t i = sizeof(T); i-- > 0;) bits = static_cast<std::make_unsigned_t<T>>(bits << 8 | std::to_integer<uint8_t>(in[i]));
  return static_cast<T>(bits);
}

}  // namespace

void StoreLittle32(int32_t value, std::byte* out) { StoreLittle(value, out); }
int32_t LoadLittle32(const std::byte* in) { return LoadLittle<int32_t>(in); }
void StoreLittle64(int64_t value, std::byte* out) { StoreLittle(value, out); }
int64_t LoadLittle64(const std::byte* in) { return LoadLittle<int64_t>(in); }

void EncodeEditHeader(const TEditHeader& header, std::byte* out) {
  // Clears the three reserved bytes, which nothing below writes.
  std::memset(out, 0, kEditHeaderBytes);
  out[0] = static_cast<std::byte>(header.Kind);
  StoreLittle32(header.Place.Line, out + 4);
  StoreLittle32(header.Place.Offset, out + 8);
}

TEditHeader DecodeEditHeader(const std::byte* in) {
  const auto kind = std::to_integer<uint8_t>(in[0]);
  // LineEndsApart must stay the last kind, or records of a kind added after it are refused here.
  if (kind > static_cast<uint8_t>(TEditKind::LineEndsApart)) throw EEditRecordError::Fmt("Edit record: unknown kind %d.", kind);
  return TEditHeader{static_cast<TEditKind>(kind), TEditPlace{LoadLittle32(in + 4), LoadLittle32(in + 8)}};
}

TOverwriteCounts SplitOverwrite(int64_t textBytes, int32_t newUnits) {
  // With 18 bytes and 3 new units, 18 - 8 - 6 leaves 4 bytes, so 2 old units. Widening newUnits
  // first keeps the product from overflowing.
  const int64_t oldBytes = textBytes - 2 * kUnitCountBytes - int64_t{newUnits} * kUnitBytes;
  if (newUnits < 0 || oldBytes < 0 || oldBytes % kUnitBytes != 0)
    throw EEditRecordError::Fmt("Edit record: an overwrite of %lld bytes cannot hold %d new units.",
                                static_cast<long long>(textBytes), newUnits);
  return TOverwriteCounts{oldBytes / kUnitBytes, newUnits};
}

}  // namespace qm
