// The value encodings of a watch result.
#include "debug/WatchValue.h"

#include "debug/DebugFrame.h"
#include "debug/RecordFields.h"

namespace qm {

TWatchResultState ResultStateOfType(int32_t type) {
  switch (type) {
    case 0: return TWatchResultState::Scalar;
    case 1: return TWatchResultState::Array;
    case 2: return TWatchResultState::Hash;
    case 3:
    case 4:
    case 5: return TWatchResultState::Undefined;
    default: return TWatchResultState::NotAvailable;
  }
}

TWatchResultState RefKindOf(std::string_view field) {
  struct TKind {
    std::string_view name;
    TWatchResultState state;
  };
  // The empty name stands for a plain scalar. A name missing from this table falls through to
  // OtherReference.
  static constexpr TKind kKinds[] = {
      {"", TWatchResultState::Scalar},
      {"REF", TWatchResultState::Reference},
      {"SCALAR", TWatchResultState::ScalarReference},
      {"ARRAY", TWatchResultState::ArrayReference},
      {"HASH", TWatchResultState::HashReference},
      {"CODE", TWatchResultState::CodeReference},
      {"GLOB", TWatchResultState::GlobReference},
  };
  for (const TKind& kind : kKinds) {
    if (SameField(field, kind.name)) return kind.state;
  }
  return TWatchResultState::OtherReference;
}

TScalarValue SplitScalarValue(std::string_view value) {
  // This must come before value is used, since SkipField moves value past the comma. "ARRAY,x,y"
  // gives ArrayReference with the text "x,y"; without a comma the text is empty.
  const std::string_view kind = SkipField(value);
  return {RefKindOf(kind), value};
}

// The returned views point into the caller's bytes, which must outlive them. The bytes 2 0 0 0 'a'
// 'b' give the single item "ab"; a tail shorter than a header is ignored.
std::vector<std::string_view> CutValueItems(std::string_view value) {
  std::vector<std::string_view> items;
  while (value.size() >= kFrameHeaderSize) {
    unsigned char header[kFrameHeaderSize];
    for (size_t i = 0; i < kFrameHeaderSize; ++i) header[i] = static_cast<unsigned char>(value[i]);
    const uint32_t length = FrameLengthOf(header);
    value.remove_prefix(kFrameHeaderSize);
    // Checked before substr, which would otherwise silently shorten the item instead of ending the
    // list.
    if (length > value.size()) break;
    items.push_back(value.substr(0, length));
    value.remove_prefix(length);
  }
  return items;
}

}  // namespace qm
