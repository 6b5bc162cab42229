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

protected:
  void BeginAnalysis();
  // False when the row would carry the offsets past their 32-bit range: the rest is left out.
  bool FeedRow(std::u16string_view text, TLineEndKind end);
  std::unique_ptr<TPackageList> EndAnalysis();

  std::unique_ptr<TPerlTokenParser> Parser;
  std::unique_ptr<TSymbolManager> SymbolManager;
  std::unique_ptr<TOffsetManager> OffsetManager;

private:
  void ParserStatement(TPerlStatementKind kind);
  void ParserName(int32_t offset, int32_t length, TPerlNameKind kind);
  void LocateOffset(int32_t offset, int32_t& row, int32_t& column);
};

class TQnCodeExplore : public TPerlCodeExplore {
public:
  // A new list that the caller owns until it hands it back with ReleasePackageList.
  std::unique_ptr<TPackageList> Analyze(const TCodeLineSource& lines);
};

}  // namespace qm
