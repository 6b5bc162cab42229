// The parser package a document drives: the plain-text package, and the base of language
// packages, which widen the re-parsed range and keep entries of their own through these slots.
#pragma once

#include <cstdint>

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

class TMOXParserPackage : public TParserPackage {
public:
  TMOXParserPackage() : TMOXParserPackage(TMOXTokenParseProcesser::Class()) {}
  explicit TMOXParserPackage(const TProcesserClass& processerClass) : TParserPackage(processerClass) {}

  // Set by the document the package is attached to; null when detached.
  TMOXDocument* Document() const { return document_; }
  void SetDocument(TMOXDocument* document) { document_ = document; }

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

private:
  TMOXDocument* document_ = nullptr;
};

}  // namespace qm
