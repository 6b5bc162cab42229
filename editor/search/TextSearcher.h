// The base of the document text searchers: the pattern and its options, the range being
// searched, a window of the document's text that moves through the range in either direction,
// and the checks every match must pass. A subclass supplies the scan and its tables.
#pragma once

#include <cstdint>
#include <string>

#include "editor/document/MOXDef.h"
#include "editor/document/MOXDocReader.h"
#include "editor/search/SearchWindow.h"
#include "platform/rtl/Exception.h"

namespace qm {

QM_DECLARE_EXCEPTION(ETextSearcherError, Exception);

class TTextSearcher : public TMOXRawDocReader {
public:
  // Units read from the document per window.
  static constexpr int32_t kWindowSize = TSearchWindow::kSize;

  TTextSearcher() = default;
  // Deleted so the window and tables keep one owner.
  TTextSearcher(const TTextSearcher&) = delete;
  TTextSearcher& operator=(const TTextSearcher&) = delete;

  // Hides the reader's own so that text read from the previous document is never reused.
  void SetDocument(TMOXDocument* document) {
    window_.Drop();
    TMOXRawDocReader::SetDocument(document);
  }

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

  // Checks the range and begins the window; false when there is nothing to search. nearIndex
  // receives the window index of the range's start forward, of its end backward: the window
  // may still hold text read by the previous search.
  bool BeginSearch(TLinePosition startPos, TLinePosition endPos, bool forward, int64_t& nearIndex);

  // See TSearchWindow.
  bool LoadForward(int32_t& dropped) { return window_.LoadForward(dropped); }
  bool LoadBackward(int32_t& added) { return window_.LoadBackward(added); }

  // Whether a match starting at window index start may be reported: neither end lies inside a
  // two-unit line end or between the halves of a surrogate pair, and with WholeWord both ends
  // bound a word. foundPos receives the match's start.
  bool AcceptMatch(int64_t start, TLinePosition& foundPos);

  // Valid until the next call on the document.
  const char16_t* Window() { return window_.Units(); }
  int32_t WindowCount() const { return window_.Count(); }

private:
  // Moves a place at the end of a wrapped row to the start of the next, where its text goes on.
  void ToRowWithText(TLinePosition& pos);

  std::u16string pattern_;
  std::u16string key_;
  bool matchCase_ = false;
  bool wholeWord_ = false;

  TSearchWindow window_;
};

}  // namespace qm
