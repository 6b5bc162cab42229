// The edit records an undo step is made of, and their little-endian byte layout.
//
// A record is a 12-byte header (kind, three reserved bytes, line, offset), L text bytes and L as
// a 64-bit trailer, so a step can be walked backwards from its end. An overwrite's text holds the
// old units, their count (32 bits), the new units and their count (32 bits): L = 2k + 2n + 8.
// A line-ends-apart record has no text: it marks a CR and a LF (or a LF and a CR) that ended two
// lines side by side where the edit after it removes them. Their text reads as one two-character
// line end, so putting it back joins them; the record parts them again (L = 0).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/rtl/Exception.h"

namespace qm {

QM_DECLARE_EXCEPTION(EEditRecordError, Exception);

enum class TEditKind : uint8_t { Insert = 0, Delete = 1, Overwrite = 2, CaretMark = 3, LineEndsApart = 4 };

// Where an edit happened: the first row of its logical line and the UTF-16 offset from the start
// of that logical line with its rows joined, so the place survives a change of wrapping.
struct TEditPlace {
  int32_t Line = 0;
  int32_t Offset = 0;
  friend bool operator==(const TEditPlace&, const TEditPlace&) = default;
};

struct TEditHeader {
  TEditKind Kind = TEditKind::CaretMark;
  TEditPlace Place;
  friend bool operator==(const TEditHeader&, const TEditHeader&) = default;
};

inline constexpr int64_t kEditHeaderBytes = 12;
inline constexpr int64_t kEditTrailerBytes = 8;
inline constexpr int64_t kEditFrameBytes = kEditHeaderBytes + kEditTrailerBytes;
inline constexpr int64_t kUnitCountBytes = 4;
inline constexpr int64_t kUnitBytes = 2;

void EncodeEditHeader(const TEditHeader& header, std::byte* out);
// Raises EEditRecordError for an unknown kind.
TEditHeader DecodeEditHeader(const std::byte* in);

void StoreLittle32(int32_t value, std::byte* out);
int32_t LoadLittle32(const std::byte* in);
void StoreLittle64(int64_t value, std::byte* out);
int64_t LoadLittle64(const std::byte* in);

// The two halves of an overwrite's text, in units.
struct TOverwriteCounts {
  int64_t OldUnits = 0;
  int64_t NewUnits = 0;
  // Byte offset of the new units inside the text.
  int64_t NewTextOffset() const { return OldUnits * kUnitBytes + kUnitCountBytes; }
};

// Splits an overwrite's text of textBytes bytes, given its trailing new count; raises
// EEditRecordError when the counts cannot describe that many bytes.
TOverwriteCounts SplitOverwrite(int64_t textBytes, int32_t newUnits);

}  // namespace qm
