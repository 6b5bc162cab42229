// The value encodings of a watch result ("N" record): a scalar with its reference kind, or the
// length-prefixed items of an array or hash.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace qm {

// The state of a watch's result; the numbers are stored and shown by the watch windows.
enum class TWatchResultState : uint8_t {
  None = 0,
  Undefined = 1,
  Scalar = 2,
  Array = 3,
  Hash = 4,
  Reference = 5,
  ScalarReference = 6,
  ArrayReference = 7,
  HashReference = 8,
  CodeReference = 9,
  GlobReference = 10,
  OtherReference = 11,
  NotAvailable = 12,
};

// The result type code of an "N" record: 0 scalar, 1 array, 2 hash, 3 to 5 undefined, anything
// else not available.
TWatchResultState ResultStateOfType(int32_t type);

// A scalar's reference-type field: empty for a plain scalar, "REF", "SCALAR", "ARRAY", "HASH",
// "CODE", "GLOB" for those references, anything else another reference.
TWatchResultState RefKindOf(std::string_view field);

struct TScalarValue {
  TWatchResultState state = TWatchResultState::Scalar;
  std::string_view text;  // the value; it may hold commas
};
// Splits a scalar's value into its reference-type field and the text after the first comma.
TScalarValue SplitScalarValue(std::string_view value);

// The items of an array or hash value, each a 4-byte little-endian length and that many bytes (a
// hash alternates keys and values). An item that claims more than remains ends the list.
std::vector<std::string_view> CutValueItems(std::string_view value);

}  // namespace qm
