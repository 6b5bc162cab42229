// The Perl parser package: the document's drive over here-documents, formats and sub names,
// and the style at a position.
#include "perl/highlight/PerlParserPackage.h"

#include <algorithm>
#include <vector>

#include "editor/document/MOXDocument.h"
#include "perl/highlight/PerlSpanEntries.h"

namespace qm {

using enum TPerlParseState;

// Keeps here-document, format and sub name entries in step with the document while it is edited.
// During an analysis the tokenizer's events feed them: a here-document becomes pending until its
// body is read, a format becomes the current one, and a sub name joins the sub list. ExtendRange
// frees the entries to be read anew and sets the two re-parse limits, which NeedReparse pushes out
// and MayStopAt obeys. EndAnalyze unhooks the events and reports changes in the sub names.
// GetStyleAt stands apart from this and parses one line on request.
TPerlParserPackage::TPerlParserPackage() : TMOXParserPackage(TPerlTokenParseProcesser::Class()) {}

std::vector<std::shared_ptr<THereDocEntry>>& TPerlParserPackage::HereDocList() {
  Select();
  return *Perl().HereDoc().List();
}

std::vector<std::shared_ptr<TFormatEntry>>& TPerlParserPackage::FormatList() {
  Select();
  return *Perl().Format().List();
}

const std::vector<std::shared_ptr<THereDocEntry>>& TPerlParserPackage::HereDocEntries() { return HereDocList(); }

const std::vector<std::shared_ptr<TFormatEntry>>& TPerlParserPackage::FormatEntries() { return FormatList(); }

// Switching off puts an empty event in place of each handler. Both sub name parsers share one
// handler, so their names land in the same list.
void TPerlParserPackage::WireEvents(bool on) {
  TPerlTokenParseProcesser& perl = Perl();
  perl.HereDoc().SetOnEntry(on ? THereDocEvent::Of<&TPerlParserPackage::HereDocFound>(this) : THereDocEvent());
  perl.Format().SetOnEntry(on ? TFormatEvent::Of<&TPerlParserPackage::FormatFound>(this) : TFormatEvent());
  const TPerlNameEvent name = on ? TPerlNameEvent::Of<&TPerlParserPackage::SubNameFound>(this) : TPerlNameEvent();
  perl.SubIndication().SetOnName(name);
  perl.EscapeSub().SetOnName(name);
}

void TPerlParserPackage::HereDocFound(const std::shared_ptr<THereDocEntry>& entry) {
  Perl().MultiLine().AddPending(entry);
}

void TPerlParserPackage::FormatFound(const std::shared_ptr<TFormatEntry>& entry) {
  Perl().FormatEnd().SetCurrentFormat(entry);
}

void TPerlParserPackage::SubNameFound(int32_t startLine, int32_t startColumn, int32_t endLine, int32_t endColumn) {
  subs_.Add(startLine, startColumn, endLine, endColumn);
}

// The sub entries an analysis dropped and found join the list however it ends.
class TPerlParserPackage::TSubChangesScope {
public:
  explicit TSubChangesScope(TPerlSubEntries& subs) : subs_(subs) {}
  ~TSubChangesScope() { subs_.ApplyChanges(); }
  TSubChangesScope(const TSubChangesScope&) = delete;
  TSubChangesScope& operator=(const TSubChangesScope&) = delete;

private:
  TPerlSubEntries& subs_;
};

void TPerlParserPackage::Analyze(TDPAnalyzeLine& range, uint32_t startWord) {
  const TSubChangesScope subChanges(subs_);
  TMOXParserPackage::Analyze(range, startWord);
}

void TPerlParserPackage::BeginAnalyze(const TDPAnalyzeLine& /*range*/) { WireEvents(true); }

void TPerlParserPackage::EndAnalyze(const TDPAnalyzeLine& /*range*/) {
  WireEvents(false);
  TPerlTokenParseProcesser& perl = Perl();
  // An open format or a pending here-document must not outlive the analysis, or the next parse
  // would start inside it.
  perl.FormatEnd().SetCurrentFormat(nullptr);
  perl.MultiLine().ClearList();
  // Applied here as well as by the scope object in Analyze, because the OnChange handler reads the
  // finished sub list.
  subs_.ApplyChanges();
  if (!dirty_ && subs_.Added().empty()) return;
  // Cleared before the handler runs, so that a mark set during OnChange is kept.
  dirty_ = false;
  if (OnChange) OnChange(*this);
  // Only after OnChange, whose handler reads the added entries.
  subs_.ForgetAdded();
}

void TPerlParserPackage::ExtendRange(int32_t& index, int32_t& count) {
  dirty_ = false;
  auto& formats = FormatList();
  auto& hereDocs = HereDocList();
  // Widening over one list can reach entries of the other (both on one line), and an
  // introducer's line can begin inside a token continued from the line before, which must be
  // read from its start; so until nothing moves.
  int32_t previousIndex = 0;
  int32_t previousCount = 0;
  do {
    previousIndex = index;
    previousCount = count;
    TMOXParserPackage::ExtendRange(index, count);
    formatReparseLimit_ = WidenOverSpans(formats, index, count);
    hereDocReparseLimit_ = WidenOverSpans(hereDocs, index, count);
  } while (index != previousIndex || count != previousCount);
}

bool TPerlParserPackage::NeedReparse(int32_t index, const TLineRecord& record, uint32_t word) {
  TPerlTokenParseProcesser& perl = Perl();
  // A line is read again while a here-document or format opened above is unfinished, while it lies
  // before either limit, or when the base class asks for it.
  const bool need = perl.MultiLine().HasPending() || perl.FormatEnd().CurrentFormat() != nullptr ||
                    BeforeReparseLimit(index, formatReparseLimit_) || BeforeReparseLimit(index, hereDocReparseLimit_) ||
                    TMOXParserPackage::NeedReparse(index, record, word);
  if (!need) return false;
  // The line will register its entries anew, so the old ones starting on it go first, or they
  // would be listed twice. The limits move out over the freed spans.
  FreeSpansOnLine(FormatList(), index, formatReparseLimit_);
  FreeSpansOnLine(HereDocList(), index, hereDocReparseLimit_);
  if (subs_.FreeLines(index, 1)) dirty_ = true;
  return true;
}

// Pending here-documents and an open format are the processer's own state, which a saved point
// does not hold.
bool TPerlParserPackage::MayResume() {
  TPerlTokenParseProcesser& perl = Perl();
  return !perl.MultiLine().HasPending() && perl.FormatEnd().CurrentFormat() == nullptr;
}

// Lines before a limit held entries that were freed and must be registered again, so stopping
// there would lose them. A limit of -1 forbids any early stop.
bool TPerlParserPackage::MayStopAt(int32_t line) {
  return !BeforeReparseLimit(line, formatReparseLimit_) && !BeforeReparseLimit(line, hereDocReparseLimit_);
}

void TPerlParserPackage::ClearEntries() { subs_.Clear(); }

void TPerlParserPackage::LinesChanged(const TDPUpdateLine& change) {
  ShiftSpans(FormatList(), change);
  ShiftSpans(HereDocList(), change);
  if (subs_.LinesChanged(change)) dirty_ = true;
}

int32_t TPerlParserPackage::GetStyleAt(int32_t line, int32_t column) {
  TMOXDocument* document = Document();
  if (document == nullptr || line < 0 || line >= document->LineCount() || column < 0) return -1;
  // Values, not the record: reading another line may page this one out.
  const TLineRecord& record = *document->GetLine(line);
  if (column >= record.Length) return -1;
  const char16_t ch = record.Text[column];
  const int32_t capacity = RunCapacityFor(record);
  const uint32_t nextStartWord = line + 1 < document->LineCount() ? document->GetLineRecord(line + 1)->StartWord() : 0;
  std::vector<TTokenRun> runs(static_cast<size_t>(capacity));
  const int32_t count = document->ParseLine(line, nextStartWord, runs.data(), capacity);
  int32_t end = 0;
  for (int32_t i = 0; i < count; ++i) {
    // The column just after this run: with runs of 4 and 3 characters, column 4 is past the first
    // (end 4) and inside the second (end 7). A negative length counts as zero.
    end += std::max(runs[static_cast<size_t>(i)].Length, 0);
    if (column >= end) continue;
    const uint32_t word = runs[static_cast<size_t>(i)].Word;
    const auto state = static_cast<TPerlParseState>(RunState(word));
    // The state goes before the token ID, so body text keeps one style whatever token it was read
    // as.
    if (state == pstHereDocBody) return static_cast<int32_t>(TPerlStyle::psHereDoc);
    if (state == pstFormatBody) return static_cast<int32_t>(TPerlStyle::psFormat);
    const TPerlStyle style = PerlTokenStyle(RunTokenId(word));
    // A token without a style of its own falls back to the style of the character.
    return static_cast<int32_t>(style != TPerlStyle::psSymbol ? style : PerlCharStyle(ch));
  }
  // Reached when the runs end before the column.
  return static_cast<int32_t>(PerlCharStyle(ch));
}

}  // namespace qm
