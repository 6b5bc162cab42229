// The parser package a document drives: the plain-text package, and the base of language
// packages, which widen the re-parsed range and keep entries of their own through these slots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "editor/document/LineRecord.h"
#include "editor/document/MOXDocumentEvents.h"
#include "editor/parse/ParserPackage.h"
#include "editor/parse/TokenParseProcesser.h"

namespace qm {

class TMOXDocument;

// One state and no tokens: every character is plain text.
class TMOXTokenParseProcesser : public TTokenParseProcesser {
public:
  TMOXTokenParseProcesser();
  static const TProcesserClass& Class();
};

// Analyses after an edit go on from a saved row inside a token rather than from its start, and
// stop at a saved row whose state they reach unchanged: an edit inside a token of a million rows
// re-reads the rows around it, not the token.
class TMOXParserPackage : public TParserPackage {
public:
  // Rows between the points saved inside a claimed token.
  static constexpr int32_t kResumeSpacing = 64;

  TMOXParserPackage() : TMOXParserPackage(TMOXTokenParseProcesser::Class()) {}
  explicit TMOXParserPackage(const TProcesserClass& processerClass) : TParserPackage(processerClass) {}

  // Set by the document the package is attached to; null when detached.
  TMOXDocument* Document() const { return document_; }
  void SetDocument(TMOXDocument* document) {
    document_ = document;
    points_.clear();
    added_.clear();
    firstChanged_ = kNoChange;
  }

  virtual void BeginAnalyze(const TDPAnalyzeLine& /*range*/) {}
  // Analyses range.Count rows from range.Index (-1: to the end), starting in startWord, then
  // goes on while NeedReparse asks; range.Count becomes the rows analysed.
  virtual void Analyze(TDPAnalyzeLine& range, uint32_t startWord);
  // Widens the range back over rows that begin inside a token continued from the row before.
  virtual void ExtendRange(int32_t& index, int32_t& count);
  virtual void EndAnalyze(const TDPAnalyzeLine& /*range*/) {}
  // word: the processer's state after the previous row (high half) and its claimed token (low).
  virtual bool NeedReparse(int32_t index, const TLineRecord& record, uint32_t word);
  // Drops what the package keeps about its document's lines.
  virtual void ClearEntries() {}
  virtual void LinesChanged(const TDPUpdateLine& /*change*/) {}
  // Moves the saved points with the lines after a change and drops those of replaced lines;
  // the document calls it before LinesChanged.
  void MoveResumePoints(const TDPUpdateLine& change);
  // Sorted by line: for tests that check them against a fresh analysis.
  const std::vector<TResumePoint>& ResumePoints() const { return points_; }

protected:
  // Whether the processer's state at a row start may be saved (a language whose processer keeps
  // state beyond its parsers says no while it holds some).
  virtual bool MayResume() { return true; }
  // Whether an analysis that has passed the edited rows may stop at line when the state there
  // is as it was.
  virtual bool MayStopAt(int32_t /*line*/) { return true; }

private:
  class TPointChangesScope;
  static constexpr size_t kNoChange = SIZE_MAX;

  void SavePointAt(int32_t line);
  // Drops the points SavePointAt marked and merges in those it added, in one pass over the
  // points after the first change.
  void ApplyPointChanges();
  bool StopsInsideToken(int32_t line);
  const TResumePoint* PointAt(int32_t line) const;

  TMOXDocument* document_ = nullptr;
  std::vector<TResumePoint> points_;
  // While an analysis runs, the points it saves on rows without one wait here (in row order) and
  // the points it drops are marked (Line -1) in place: inserting or erasing them one by one
  // would move every later point each time, and an analysis over a long token saves many. The
  // rows after the analysed one are looked up only, so neither change is seen before it applies.
  std::vector<TResumePoint> added_;
  // The index in points_ of the first point dropped or the first added one's place.
  size_t firstChanged_ = kNoChange;
};

}  // namespace qm
