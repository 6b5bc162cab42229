// Runs the Perl symbol tokenizer over the rows of a document and lets the symbol manager collect
// its packages, variables and subroutines with their positions. TQnCodeExplore feeds it the rows
// of a source of lines, which the editor's document will provide.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "perl/explorer/CodeLineSource.h"
#include "perl/explorer/OffsetManager.h"
#include "perl/explorer/SymbolManager.h"
#include "perl/explorer/SymbolModel.h"
#include "perl/symbols/PerlTokenParser.h"

namespace qm {

class TPerlCodeExplore {
public:
  TPerlCodeExplore();
  virtual ~TPerlCodeExplore();
  // Deleted so that the parser's events, bound to this object, never point at a copy.
  TPerlCodeExplore(const TPerlCodeExplore&) = delete;
  TPerlCodeExplore& operator=(const TPerlCodeExplore&) = delete;

  void ReleasePackageList(std::unique_ptr<TPackageList> list);

  // An analysis reads the rows of a document while their text and line ends stay within this
  // many UTF-16 units, so that a large script costs a bounded time and memory on every rebuild
  // of its tree; the rest is left out. Hand-written scripts are far smaller.
  static constexpr int32_t kDefaultUnitLimit = 4 * 1024 * 1024;
  // The limit, from 0 to kDefaultUnitLimit; the program keeps the default.
  void SetUnitLimit(int32_t units);
  // The rows the last analysis read, and whether it left later rows out.
  int32_t AnalysedRows() const { return analysedRows_; }
  bool LeftRowsOut() const { return leftRowsOut_; }

protected:
  void BeginAnalysis();
  // False when the row would carry the text past the unit limit: the rest is left out.
  bool FeedRow(std::u16string_view text, TLineEndKind end);
  std::unique_ptr<TPackageList> EndAnalysis();

  std::unique_ptr<TPerlTokenParser> Parser;
  std::unique_ptr<TSymbolManager> SymbolManager;
  std::unique_ptr<TOffsetManager> OffsetManager;

private:
  void ParserStatement(TPerlStatementKind kind);
  void ParserName(int32_t offset, int32_t length, TPerlNameKind kind);
  void LocateOffset(int32_t offset, int32_t& row, int32_t& column);

  int32_t unitLimit_ = kDefaultUnitLimit;
  int32_t analysedRows_ = 0;
  bool leftRowsOut_ = false;
};

class TQnCodeExplore : public TPerlCodeExplore {
public:
  // A new list that the caller owns until it hands it back with ReleasePackageList.
  std::unique_ptr<TPackageList> Analyze(const TCodeLineSource& lines);
};

}  // namespace qm
