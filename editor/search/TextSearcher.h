// The base of the document text searchers: the pattern and its options, the range being
// searched, a window of the document's text that moves through the range in either direction,
// and the checks every match must pass. A subclass supplies the scan and its tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/document/MOXDef.h"
#include "editor/document/MOXDocReader.h"
#include "platform/rtl/Exception.h"

namespace qm {

QM_DECLARE_EXCEPTION(ETextSearcherError, Exception);

class TTextSearcher : public TMOXRawDocReader {
public:
  // Units read from the document per window.
  static constexpr int32_t kWindowSize = 4096;

  TTextSearcher() = default;
  // Deleted so the window and tables keep one owner.
  TTextSearcher(const TTextSearcher&) = delete;
  TTextSearcher& operator=(const TTextSearcher&) = delete;

  // A length of 0 or less leaves no pattern, which finds nothing. A null text with a positive
  // length raises ETextSearcherError.
  void SetPattern(const char16_t* text, int32_t length);
  const std::u16string& Pattern() const { return pattern_; }
  int32_t PatternLength() const { return static_cast<int32_t>(pattern_.size()); }

  // Without MatchCase, a-z equal A-Z and nothing else is folded.
  bool MatchCase() const { return matchCase_; }
  void SetMatchCase(bool matchCase);
  // A whole word is bounded by TAB, space, a line end or the document's edge on both sides.
  bool WholeWord() const { return wholeWord_; }
  void SetWholeWord(bool wholeWord) { wholeWord_ = wholeWord; }

  // The first match at or after startPos that ends at or before endPos. Positions outside the
  // document raise EMOXDocumentError; no document, no pattern or startPos after endPos finds
  // nothing.
  virtual bool SearchForward(TLinePosition startPos, TLinePosition endPos, TLinePosition& foundPos) = 0;
  // The last match that lies between startPos and endPos.
  virtual bool SearchBackward(TLinePosition startPos, TLinePosition endPos, TLinePosition& foundPos) = 0;

  static char16_t FoldCase(char16_t unit) {
    return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - (u'a' - u'A')) : unit;
  }

protected:
  // Called whenever the pattern or MatchCase changes, with a pattern present.
  virtual void BuildTables() = 0;

  // The pattern as the scan compares it: folded without MatchCase.
  const std::u16string& Key() const { return key_; }

  // Checks and keeps the range; false when there is nothing to search.
  bool BeginSearch(TLinePosition startPos, TLinePosition endPos);

  // Forward windows start empty at the range start. Loading keeps the last PatternLength - 1
  // units at the front and appends up to kWindowSize units; dropped receives how many units
  // left the front. False when the range is exhausted.
  void BeginForward();
  bool LoadForward(int32_t& dropped);
  // Backward windows start empty at the range end. Loading keeps the first PatternLength - 1
  // units at the back and puts up to kWindowSize earlier units in front of them; added receives
  // their number. False when the range is exhausted.
  void BeginBackward();
  bool LoadBackward(int32_t& added);

  // Whether a match starting at window index start may be reported: neither end lies inside a
  // two-unit line end or between the halves of a surrogate pair, and with WholeWord both ends
  // bound a word. foundPos receives the match's start.
  bool AcceptMatch(int64_t start, TLinePosition& foundPos);

  const char16_t* Window() const { return window_.data(); }
  int32_t WindowCount() const { return windowCount_; }

private:
  // The document position of a window index; false when it falls inside a two-unit line end.
  bool PositionAt(int64_t index, TLinePosition& pos);
  // Moves a place at the end of a wrapped row to the start of the next, where its text goes on.
  void ToRowWithText(TLinePosition& pos);

  std::u16string pattern_;
  std::u16string key_;
  bool matchCase_ = false;
  bool wholeWord_ = false;

  std::vector<char16_t> window_;
  int32_t windowCount_ = 0;
  bool forward_ = true;
  // Forward: the position after the window's last unit, where the next read starts.
  // Backward: the position of the window's first unit, where the next read ends.
  TLinePosition windowPos_;
  TLinePosition rangeStart_;
  TLinePosition rangeEnd_;
};

}  // namespace qm
