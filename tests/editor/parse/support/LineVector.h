// Line records in a plain vector, analysed and parsed the way the document drives a parser
// package: for tests of tokenizers without the paged line store.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/document/LineRecord.h"
#include "editor/parse/ParserPackage.h"
#include "editor/parse/TokenRun.h"

namespace qm::test {

class TLineVector {
public:
  // Lines end at LF, CR, CR LF or LF CR; the last line has the end-of-document mark. Longer lines
  // are cut into rows (end kind 0) of wrapWidth characters, or of 65,535 with wrapWidth 0.
  explicit TLineVector(std::u16string_view text, int32_t wrapWidth = 0);
  // Deleted because the records point into the owned texts.
  TLineVector(const TLineVector&) = delete;
  TLineVector& operator=(const TLineVector&) = delete;

  int32_t Count() const { return static_cast<int32_t>(records_.size()); }
  TLineRecord& Record(int32_t index) { return records_.at(static_cast<size_t>(index)); }
  const TLineRecord& Record(int32_t index) const { return records_.at(static_cast<size_t>(index)); }
  uint32_t StartWord(int32_t index) const { return Record(index).StartWord(); }
  // The text of a line with its line-end characters.
  std::u16string FullText(int32_t index) const;

  // The document's drive: analyses count lines from first, starting in startWord, and goes on
  // while the default re-parse test asks for it. Returns the number of lines analysed.
  int32_t Analyze(TParserPackage& package, int32_t first, int32_t count, uint32_t startWord);
  void AnalyzeAll(TParserPackage& package) { Analyze(package, 0, Count(), 0); }
  // Replaces oldCount lines from first by newLines (LF-ended; the last one takes the end mark
  // when the last line is replaced) and re-analyses as the document does after a replace:
  // widened back over lines that begin inside a token, from the start word read before.
  void Replace(TParserPackage& package, int32_t first, int32_t oldCount, const std::vector<std::u16string>& newLines);

  std::vector<TTokenRun> ParseLine(TParserPackage& package, int32_t index) const;

private:
  void AddLine(std::u16string text, TLineEndKind endKind);
  void Repoint();
  static void TokenCompleted(void* self, int32_t startLine, int32_t startColumn, int32_t skip, int32_t length,
                             uint32_t runWord);

  int32_t wrapWidth_;
  std::vector<std::u16string> texts_;
  std::vector<TLineRecord> records_;
};

// Splits text into lines and records of the given end kinds (no wrapping).
std::vector<std::pair<std::u16string, TLineEndKind>> SplitLines(std::u16string_view text);

// The runs of a whole text tokenized as one record, cut at the given line lengths and without
// empty runs: what the lines' runs must be when each line is parsed from its stored words.
std::vector<std::vector<TTokenRun>> WholePassRuns(TParserPackage& package, std::u16string_view text,
                                                  const std::vector<int32_t>& lineLengths);

// "word:length" per run, runs separated by blanks; words as "state.id".
std::string RenderRuns(const std::vector<TTokenRun>& runs);

}  // namespace qm::test
