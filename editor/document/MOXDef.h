// The editor's shared types: positions in the line store, line-end kinds with their texts and
// lengths, the stored enumerations and the event types.
#pragma once

#include <cstdint>

#include "platform/rtl/Method.h"
#include "platform/rtl/Object.h"

namespace qm {

// A place in the line store: the line record (one display row) and the UTF-16 offset in it.
struct TLinePosition {
  int32_t Index = 0;
  int32_t Offset = 0;
  friend bool operator==(const TLinePosition&, const TLinePosition&) = default;
};

inline TLinePosition MakeLinePosition(int32_t index, int32_t offset) { return TLinePosition{index, offset}; }

// -1 when a lies before b, 0 when equal, 1 when after.
inline int CompareLinePosition(const TLinePosition& a, const TLinePosition& b) {
  if (a.Index != b.Index) return a.Index < b.Index ? -1 : 1;
  if (a.Offset != b.Offset) return a.Offset < b.Offset ? -1 : 1;
  return 0;
}

// The end of a line record, stored in every record.
using TLineEndKind = uint16_t;
inline constexpr TLineEndKind kEndContinued = 0;  // a row that continues on the next record
inline constexpr TLineEndKind kEndLF = 1;
inline constexpr TLineEndKind kEndCR = 2;
inline constexpr TLineEndKind kEndLFCR = 3;
inline constexpr TLineEndKind kEndCRLF = 4;
inline constexpr TLineEndKind kEndOfDocument = 5;  // the last line
inline constexpr TLineEndKind kEndNone = 6;
inline constexpr int kLineEndKindCount = 7;

// Every measure of a line end comes from these tables, never from literal lengths.
inline constexpr int32_t kLineEndChars[kLineEndKindCount] = {0, 1, 1, 2, 2, 0, 0};
inline constexpr int32_t kLineEndBytes[kLineEndKindCount] = {0, 2, 2, 4, 4, 0, 0};
// The end text, zero-terminated; null where a kind has none.
inline constexpr const char16_t* kLineEndText[kLineEndKindCount] = {nullptr, u"\n", u"\r", u"\n\r", u"\r\n", nullptr, nullptr};

// Stored enumerations: the order of the values is part of stored settings.
enum class TReturnStyle : uint8_t { rsCRLF, rsLFCR, rsCR, rsLF };
enum class TNumberStyle : uint8_t { nsEditor, nsWordPro };
enum class TWhiteSpaceStyle : uint8_t { wsSpace, wsTab };
enum class TMOXProcessEventType : uint8_t { peLoad, peSave, peAnalyze, peBuild };
enum class TMOXDrawMarkStyle : uint8_t {
  msBox, msCup, msDotLeft, msDotCenter, msDotRight, msArrowLeft, msArrowCenter, msArrowRight,
  msTriangleLeft, msTriangleCenter, msTriangleRight,
};
enum class TFontEmuBasePitch : uint8_t { bpCell, bpWidth, bpZero };
enum class TFontEmuRoundStyle : uint8_t { rsSJIS, rsRoundWidth };
enum class TMOXScrollIncKind : uint8_t { siSamePage, siSpecial };

using TMOXMarginWidth = int32_t;
using TMOXScrollCount = int32_t;
using TMOXCharWidth = int32_t;

// The change records of the document's notifications.
struct TDPUpdateLine;
struct TDPAnalyzeLine;

using TProcessEvent = TMethod<void(uint32_t position, uint32_t max)>;
using TMOXProcessNotifyEvent = TMethod<void(TObject* sender, TMOXProcessEventType event)>;
using TMOXShortCutEvent = TMethod<void(TObject* sender, int32_t funcNumber)>;
using TMOXKeyPunchEvent = TMethod<void(TObject* sender, int32_t virtKey, int32_t keyData)>;
using TMOXUpdateEvent = TMethod<void(TObject* sender, const TDPUpdateLine& data)>;
using TMOXAnalyzeEvent = TMethod<void(TObject* sender, const TDPAnalyzeLine& data)>;
using TMOXBeginUpdateEvent = TMethod<void(TObject* sender, int32_t index)>;
using TMOXClickViewEvent = TMethod<void(TObject* sender, int32_t x, int32_t y)>;
using TMOXQueryHotspotEvent = TMethod<void(TObject* sender, int32_t x, int32_t y, bool& hotSpot, TLinePosition& start,
                                           TLinePosition& end)>;
using TMOXClickHotspot = TMethod<void(TObject* sender, TLinePosition start, TLinePosition end)>;

}  // namespace qm
