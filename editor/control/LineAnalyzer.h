// The layout of one display row: the pixel position of every character with tabs expanded, so
// that offsets, pixel positions and box columns convert into each other.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "editor/document/CharWidthSource.h"
#include "editor/document/MOXDef.h"

namespace qm {

class TLineAnalyzer {
public:
  TLineAnalyzer();
  // Deleted so the laid-out text pointer keeps one holder.
  TLineAnalyzer(const TLineAnalyzer&) = delete;
  TLineAnalyzer& operator=(const TLineAnalyzer&) = delete;

  // Sizes the position arrays for rows of up to maxSize units; the current layout is kept.
  // A longer row still fits: Analyze grows the arrays.
  void SetMaxSize(int32_t maxSize);
  int32_t Capacity() const { return static_cast<int32_t>(positions_.size()); }

  // widths is not owned and must outlive its use here. A tab narrower than one cell counts as
  // one cell; negative widths count as 0.
  void SetMetrics(TCharWidthSource* widths, int32_t cellWidth, int32_t returnWidth, int32_t tabWidth);
  TCharWidthSource* WidthSource() const { return widthSource_; }
  int32_t CellWidth() const { return cellWidth_; }
  int32_t ReturnWidth() const { return returnWidth_; }
  int32_t TabWidth() const { return tabWidth_; }

  // Lays out length units of text (not owned; kept until the next Analyze). widths null: the
  // source given to SetMetrics; with neither, raises Exception before anything changes. A
  // surrogate pair is one character: its width sits on the high half and the low half has
  // none, so no lookup by x lands between the halves.
  void Analyze(TCharWidthSource* widths, const char16_t* text, TLineEndKind endKind, int32_t length);

  const char16_t* Text() const { return text_; }
  int32_t Length() const { return length_; }
  TLineEndKind EndKind() const { return endKind_; }
  // Left edges of the characters, then the end of the text, then for a real line end (kinds
  // 1 to 4) the end of its mark.
  std::span<const int32_t> Positions() const;
  std::span<const int32_t> Widths() const;
  int32_t TextEnd() const { return positions_[static_cast<size_t>(length_)]; }

  // -1 for x below 0, -2 at or beyond the end of the text, else the character under x.
  int32_t IndexAtX(int32_t x) const;
  // Beyond the text, whole cells count on past the end.
  int32_t OffsetAtX(int32_t x) const;
  int32_t OffsetAtXClamped(int32_t x) const;
  // The character boundary nearest x; a tie goes to the left one.
  int32_t NearestOffset(int32_t x) const;
  // Beyond the text, a row with a line end has the mark as its first cell.
  int32_t XOfOffset(int32_t column) const;
  // The characters wholly or partly inside [x1, x2): one crossing x1 is left out, one crossing
  // x2 taken in. False when x1 lies at or beyond the end of the text or nothing is between.
  bool CharsBetweenX(int32_t x1, int32_t x2, int32_t& last, int32_t& first) const;
  // As CharsBetweenX, with the line end of a row that has one counting as one more unit.
  bool BoxRangeAtX(int32_t x1, int32_t x2, int32_t& last, int32_t& first) const;

private:
  int32_t IndexAt(int64_t x) const;
  // The offset after the character that starts at index, a surrogate pair taken whole.
  int32_t CharEnd(int32_t index) const;
  int32_t FirstAtX(int64_t x1) const;
  int32_t LastBeforeX(int64_t x2) const;
  bool HasLineEndMark() const;
  TCharWidthSource& ChooseSource(TCharWidthSource* widths) const;
  int32_t TabAdvance(int64_t position) const;

  std::vector<int32_t> positions_;
  std::vector<int32_t> widths_;
  TCharWidthSource* widthSource_ = nullptr;
  int32_t cellWidth_ = 0;
  int32_t returnWidth_ = 0;
  int32_t tabWidth_ = 0;
  const char16_t* text_ = nullptr;
  int32_t length_ = 0;
  TLineEndKind endKind_ = kEndContinued;
};

}  // namespace qm
