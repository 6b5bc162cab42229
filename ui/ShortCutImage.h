// The packed images of the two shortcut maps. Both are little-endian entries back to back,
// without a header:
//   keyed by command code: code (32 bits), count n (32 bits), n shortcuts (16 bits each);
//   keyed by command name: length L (32 bits, signed), L single-byte characters of the name,
//   count n (32 bits), n shortcuts (16 bits each).
// A walk ends quietly at the first entry that is malformed or does not fit in the bytes left;
// the entries before it are the map. Shortcut files hold the first form, the registry the second.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/KeyCodes.h"
#include "platform/rtl/Stream.h"

namespace qm {

// No real map comes near this; a larger image is refused unread.
inline constexpr int64_t kMaxShortCutImageSize = int64_t{1} << 20;

template <class K>
struct TShortCutEntry {
  K Key;
  std::vector<TShortCut> ShortCuts;  // never empty in an image
  friend bool operator==(const TShortCutEntry&, const TShortCutEntry&) = default;
};

using TCodeKeyedEntries = std::vector<TShortCutEntry<int32_t>>;
using TNameKeyedEntries = std::vector<TShortCutEntry<std::string>>;

// The entries as the image holds them, a shortcut repeated within an entry included, so that
// writing them back gives the well-formed front of the image byte for byte.
TCodeKeyedEntries ReadCodeKeyedImage(std::string_view image);
TNameKeyedEntries ReadNameKeyedImage(std::string_view image);
// Entries without shortcuts are left out: a count of 0 would end every walk there.
std::string WriteCodeKeyedImage(const TCodeKeyedEntries& entries);
std::string WriteNameKeyedImage(const TNameKeyedEntries& entries);

// The bytes from the stream's position to its end. Raises EShortCutMgrError (kShortCutMapTooLarge),
// reading nothing, when they are more than kMaxShortCutImageSize.
std::string ReadShortCutImage(TStream& stream);

}  // namespace qm
