/*
 * Joins property tables and keeps a variant as one binary value, whose encoded form lives or dies
 * as a whole: a length outside the bounds ends the load with false.
 */
#include "foundation/StoreProperty.h"

namespace qm {

TStoreProperties JoinProperties(const TStoreProperties& inherited, std::initializer_list<TStoreProperty> own) {
  TStoreProperties all = inherited;
  all.insert(all.end(), own.begin(), own.end());
  return all;
}

void TPropertyCodec<TVariant>::Save(TStoreWriter& writer, const std::string& name, const TVariant& value) {
  const std::string bytes = EncodeStoredVariant(value);
  writer.WriteBinaryData(name, bytes.data(), static_cast<int32_t>(bytes.size()));
}

bool TPropertyCodec<TVariant>::Load(TStoreReader& reader, const std::string& name, TVariant& value) {
  // The stored size is outside data: take it only within a sane bound.
  constexpr int32_t kMaxVariantBytes = 16 * 1024 * 1024;
  const int32_t size = reader.GetDataSize(name);
  if (size < 4 || size > kMaxVariantBytes) return false;
  std::string bytes(static_cast<size_t>(size), '\0');
  const int32_t got = reader.ReadBinaryData(name, bytes.data(), size);
  // Fewer bytes may come back than the size announced. The buffer is cut to them, since its zero
  // filling would otherwise reach the decoder as data.
  if (got < 4 || got > size) return false;
  bytes.resize(static_cast<size_t>(got));
  return DecodeStoredVariant(bytes, value);
}

}  // namespace qm
