// A package of the Perl processer for tests, wired for an analysis the way the Perl package does
// it, and the runs of Perl lines rendered as text.
#pragma once

#include <string>
#include <vector>

#include "editor/parse/ParserPackage.h"
#include "perl/highlight/PerlTokenParseProcesser.h"
#include "tests/editor/parse/support/LineVector.h"

namespace qm::test {

class TPerlTestPackage : public TParserPackage {
public:
  TPerlTestPackage() : TParserPackage(TPerlTokenParseProcesser::Class()) {}
  // A package of another class of Perl processer.
  explicit TPerlTestPackage(const TProcesserClass& processerClass) : TParserPackage(processerClass) {}
  TPerlTokenParseProcesser& Perl() const { return static_cast<TPerlTokenParseProcesser&>(Processer()); }

  // Analyses every line with the entry and name events wired: a here-document's entry becomes a
  // pending body, a format's entry the current format, sub names are recorded.
  void AnalyzeAll(TLineVector& lines);

  // "startLine:startColumn-endLine:endColumn" of every sub name reported.
  std::vector<std::string> Names;

private:
  void HereDocEntry(const std::shared_ptr<THereDocEntry>& entry);
  void FormatEntry(const std::shared_ptr<TFormatEntry>& entry);
  void Name(int32_t startLine, int32_t startColumn, int32_t endLine, int32_t endColumn);
};

// Runs as "name(text)" for tokens and 'text' for plain text, line ends as \n and \r, followed by
// @H @D @F @B for runs in a here-document body, sub header, format header or format body.
std::string RenderPerlRuns(std::u16string_view text, const std::vector<TTokenRun>& runs);

// The 24-line sample of the colour options' preview: POD, a sub, every style, a here-document
// and a format.
extern const char* const kColourPreviewSample;

// The runs of a line tokenized alone from a start state (no stored words), with the given end.
std::vector<TTokenRun> ParsePerlRuns(TParserPackage& package, std::u16string_view text,
                                     TPerlParseState state = TPerlParseState::pstTerm,
                                     TLineEndKind endKind = kEndOfDocument);
// The same runs rendered.
std::string ParsePerlLine(TParserPackage& package, std::u16string_view text,
                          TPerlParseState state = TPerlParseState::pstTerm, TLineEndKind endKind = kEndOfDocument);

}  // namespace qm::test
