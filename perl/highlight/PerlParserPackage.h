// What an editor window holds while it shows a Perl script: the document's parser package on the
// Perl tokenizer. It colours lines in the fifteen styles, keeps the sub names for the IDE's
// lists, keeps the here-document and format entries right while lines are edited, and answers
// the style at a position.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "editor/document/MOXParserPackage.h"
#include "perl/highlight/PerlEntries.h"
#include "perl/highlight/PerlStyle.h"
#include "perl/highlight/PerlStyleAttributes.h"
#include "perl/highlight/PerlSubEntries.h"
#include "perl/highlight/PerlTokenAnalyzer.h"
#include "perl/highlight/PerlTokenParseProcesser.h"
#include "platform/rtl/Method.h"

namespace qm {

class TPerlParserPackage;

// An analysis ended with sub entries added or dropped.
using TPerlPackageEvent = TMethod<void(TPerlParserPackage& package)>;

class TPerlParserPackage : public TMOXParserPackage {
public:
  TPerlParserPackage();
  // Frees every sub entry through OnDeleteEntry. Detach the package from its document first.
  ~TPerlParserPackage() override = default;

  TPerlTokenParseProcesser& Perl() const { return static_cast<TPerlTokenParseProcesser&>(Processer()); }

  void ColorLine(const char16_t* text, int32_t length, int32_t runCount, const TTokenRun* runs,
                 uint32_t* attributes) override {
    attributes_.ColorLine(text, length, runCount, runs, attributes);
  }

  // The document's drive. Entries are registered only between BeginAnalyze and EndAnalyze, so
  // that parses for painting register nothing.
  void Analyze(TDPAnalyzeLine& range, uint32_t startWord) override;
  void BeginAnalyze(const TDPAnalyzeLine& range) override;
  void ExtendRange(int32_t& index, int32_t& count) override;
  void EndAnalyze(const TDPAnalyzeLine& range) override;
  bool MayResume() override;
  bool MayStopAt(int32_t line) override;
  bool NeedReparse(int32_t index, const TLineRecord& record, uint32_t word) override;
  void ClearEntries() override;
  void LinesChanged(const TDPUpdateLine& change) override;

  // What the colour options pass per style: PerlStyleAttribute with the style's font bits.
  void SetStyleAttribute(TPerlStyle style, uint32_t attr) { attributes_.Set(style, attr); }
  const TPerlStyleAttributes& StyleAttributes() const { return attributes_; }
  // The style at a position of the attached document, or -1 outside its lines' texts.
  int32_t GetStyleAt(int32_t line, int32_t column);

  // The word motions of editor windows on Perl scripts; the window hands it the document.
  TPerlTokenAnalyzer& TokenAnalyzer() { return analyzer_; }

  static bool IsOpenBracket(TTokenId id) { return id >= kPerlBlockMark && id < kPerlBlockMark + 3; }
  static bool IsVariable(TTokenId id) { return id == kPerlVariable || id == kPerlSpecialVariable; }
  static bool IsSpecialVariable(TTokenId id) { return id == kPerlSpecialVariable; }

  TPerlPackageEvent OnChange;
  TPerlSubEntryEvent& OnDeleteEntry() { return subs_.OnDeleteEntry; }
  // Every sub name of the document by position, and those added since the last analysis ended
  // (read them in OnChange).
  const std::vector<std::unique_ptr<TPerlSubEntry>>& SubEntries() const { return subs_.All(); }
  const std::vector<const TPerlSubEntry*>& NewSubEntries() const { return subs_.Added(); }
  // This package's here-document and format entries.
  const std::vector<std::shared_ptr<THereDocEntry>>& HereDocEntries();
  const std::vector<std::shared_ptr<TFormatEntry>>& FormatEntries();

private:
  class TSubChangesScope;

  void HereDocFound(const std::shared_ptr<THereDocEntry>& entry);
  void FormatFound(const std::shared_ptr<TFormatEntry>& entry);
  void SubNameFound(int32_t startLine, int32_t startColumn, int32_t endLine, int32_t endColumn);
  void WireEvents(bool on);
  std::vector<std::shared_ptr<THereDocEntry>>& HereDocList();
  std::vector<std::shared_ptr<TFormatEntry>>& FormatList();

  TPerlSubEntries subs_;
  TPerlTokenAnalyzer analyzer_;
  TPerlStyleAttributes attributes_;
  // Lines before these are analysed again after an edit; -1: to the end.
  int32_t formatReparseLimit_ = 0;
  int32_t hereDocReparseLimit_ = 0;
  // Sub entries were dropped since the range was last extended.
  bool dirty_ = false;
};

}  // namespace qm
