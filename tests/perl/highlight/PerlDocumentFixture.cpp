// A Perl script in a document, rendered for tests.
#include "tests/perl/highlight/PerlDocumentFixture.h"

#include "editor/document/UnitsReader.h"
#include "platform/rtl/Utf.h"
#include "tests/perl/highlight/PerlTestPackage.h"

namespace qm::test {

namespace {

// Puts a Perl script into a real document with a parser package and renders what they produce as
// short text. Runs, styles, line words and entries each have a method that turns them into
// strings, so a test compares readable lines instead of structures. Edits go through Replace, and
// the events they cause are collected in Analysed, Deleted and Changes. These names follow the
// order of TPerlStyle, since StyleName picks them by number.
const char* const kStyleNames[kPerlStyleCount] = {"sym", "com", "fmt", "here", "id",  "fn",  "pat", "ft",
                                                  "num", "res", "svar", "str", "var", "ws", "bad"};

std::string StyleName(uint32_t attribute) {
  // The attribute counts styles from 1, so 3 gives "fmt", the third name. Zero, or a number above
  // the last style, means no style was set and shows as "keep".
  const uint32_t index = (attribute & kPerlAttributeMask) >> 8;
  return index >= 1 && index <= kPerlStyleCount ? kStyleNames[index - 1] : "keep";
}

std::string Where(const TPerlSubEntry& entry) {
  return std::to_string(entry.StartLine) + ":" + std::to_string(entry.StartColumn);
}

// The count is in bytes while the string holds two-byte units: 8 bytes append 4 units. The full
// count goes back to say that everything was taken.
int32_t AppendTo(void* data, const void* buffer, int32_t count) {
  static_cast<std::u16string*>(data)->append(static_cast<const char16_t*>(buffer), static_cast<size_t>(count) / 2);
  return count;
}

}  // namespace

// Each style gets its own attribute, without which StyleName could not tell styles apart.
void SetEveryStyle(TPerlParserPackage& package) {
  for (int32_t style = 0; style < kPerlStyleCount; ++style)
    package.SetStyleAttribute(static_cast<TPerlStyle>(style), PerlStyleAttribute(static_cast<TPerlStyle>(style)));
}

std::string RenderPerlStyles(std::u16string_view text, const std::vector<uint32_t>& attributes) {
  std::string out;
  size_t from = 0;
  // The loop runs one step past the text to write the last run, and the size test before it keeps
  // that step from reading attributes[i]. Names are compared rather than attributes, so neighbours
  // that differ only in other bits join: "ab" with both units "res" gives "res[ab]".
  for (size_t i = 1; i <= text.size(); ++i) {
    if (i < text.size() && StyleName(attributes[i]) == StyleName(attributes[from])) continue;
    if (!out.empty()) out += ' ';
    out += StyleName(attributes[from]) + "[" + Utf16ToUtf8(text.substr(from, i - from)) + "]";
    from = i;
  }
  return out;
}

std::string ColourPerlLine(const TPerlParserPackage& package, std::u16string_view text,
                           const std::vector<TTokenRun>& runs) {
  // Starting from zero lets units that ColorLine leaves alone show as "keep".
  std::vector<uint32_t> attributes(text.size(), 0);
  package.StyleAttributes().ColorLine(text.data(), static_cast<int32_t>(text.size()),
                                      static_cast<int32_t>(runs.size()), runs.data(), attributes.data());
  return RenderPerlStyles(text, attributes);
}

TPerlDocument::TPerlDocument(std::u16string_view text, const TDocumentListSizes& sizes) : Document(sizes) {
  SetEveryStyle(Package);
  Insert({0, 0}, text);
  // The text is already in when the package is attached, and the handlers follow last. In another
  // order the recorded lists would also hold what loading the script caused.
  Document.SetParserPackage(&Package);
  // Only what edits cause is recorded.
  Package.OnDeleteEntry() = TPerlSubEntryEvent::Of<&TPerlDocument::EntryDeleted>(this);
  // The handlers keep this object's address, so it must not be moved while its document is in use.
  Package.OnChange = TPerlPackageEvent::Of<&TPerlDocument::PackageChanged>(this);
  Document.OnNotify = TDocumentNotifyEvent::Of<&TPerlDocument::Notify>(this);
}

void TPerlDocument::Notify(TDocumentNotify code, intptr_t param) {
  if (code == TDocumentNotify::LinesAnalyzed) Analysed.push_back(AnalyzeLineOf(param));
}

void TPerlDocument::EntryDeleted(const TPerlSubEntry& entry) { Deleted.push_back(Where(entry)); }

// Adds one string per change with the places of its new entries, such as "0:0 4:0". A change
// without new entries adds an empty string, so the size of Changes is the number of changes.
void TPerlDocument::PackageChanged(TPerlParserPackage& package) {
  std::string added;
  for (const TPerlSubEntry* entry : package.NewSubEntries()) added += (added.empty() ? "" : " ") + Where(*entry);
  Changes.push_back(added);
}

void TPerlDocument::Replace(TLinePosition start, TLinePosition end, std::u16string_view text) {
  // The reader only points into the caller's text, which must live until ReplaceText returns. The
  // length is given in units, not bytes.
  TUnitsReader reader(text.data(), static_cast<int64_t>(text.size()));
  TLinePosition newEnd;
  Document.ReplaceText(start, end, newEnd, static_cast<int64_t>(text.size()), &TUnitsReader::ReadProc, &reader);
}

void TPerlDocument::DeleteLines(int32_t line, int32_t count) {
  TLinePosition end{line + count, 0};
  if (line + count >= Document.LineCount()) end = Document.EndPosition();
  Replace({line, 0}, end, u"");
}

std::u16string TPerlDocument::Text() {
  std::u16string text;
  Document.ReadText({0, 0}, Document.EndPosition(), &AppendTo, &text);
  return text;
}

std::u16string TPerlDocument::FullText(int32_t line) {
  const TLineRecord& record = *Document.GetLine(line);
  // A record may have no text pointer, and a string cannot be built from null even with length 0.
  std::u16string text(record.Text != nullptr ? record.Text : u"", record.Length);
  if (kLineEndText[record.EndKind] != nullptr) text += kLineEndText[record.EndKind];
  return text;
}

std::vector<TTokenRun> TPerlDocument::Runs(int32_t line) {
  const int32_t capacity = RunCapacityFor(*Document.GetLineRecord(line));
  // ParseLine is given the word the next line starts with; the last line has no next one and
  // passes 0.
  const uint32_t next = line + 1 < Document.LineCount() ? Document.GetLineRecord(line + 1)->StartWord() : 0;
  std::vector<TTokenRun> runs(static_cast<size_t>(capacity));
  // The buffer is made as large as the line may need, then cut to the number of runs actually
  // written.
  runs.resize(static_cast<size_t>(Document.ParseLine(line, next, runs.data(), capacity)));
  return runs;
}

std::string TPerlDocument::RunsOf(int32_t line) { return RenderPerlRuns(FullText(line), Runs(line)); }

std::string TPerlDocument::StylesOf(int32_t line) {
  const std::vector<TTokenRun> runs = Runs(line);
  std::u16string text = FullText(line);
  // The runs come from the whole line, but only the text without its line end is coloured.
  text.resize(Document.GetLineRecord(line)->Length);
  return ColourPerlLine(Package, text, runs);
}

std::vector<std::string> TPerlDocument::AllRuns() {
  std::vector<std::string> lines;
  for (int32_t i = 0; i < Document.LineCount(); ++i) lines.push_back(RunsOf(i));
  return lines;
}

std::vector<std::string> TPerlDocument::AllStyles() {
  std::vector<std::string> lines;
  for (int32_t i = 0; i < Document.LineCount(); ++i) lines.push_back(StylesOf(i));
  return lines;
}

std::string TPerlDocument::Words() {
  std::string words;
  for (int32_t i = 0; i < Document.LineCount(); ++i) {
    const TLineRecord& record = *Document.GetLineRecord(i);
    words += std::to_string(i) + ":" + std::to_string(record.StartState) + "." + std::to_string(record.TokenWord) + "/" +
             std::to_string(record.ContinuedFrom) + "/" + std::to_string(record.ContinuedTo) + " ";
  }
  return words;
}

// Lists here-documents, then formats, then subs, each in the package's own order. A here-document
// at 0:4 whose body ends at 3 reads "here 0:4 end 3 EOT; ".
std::string TPerlDocument::Entries() {
  std::string text;
  for (const auto& entry : Package.HereDocEntries())
    text += "here " + std::to_string(entry->StartLine) + ":" + std::to_string(entry->StartColumn) + " end " +
            std::to_string(entry->BodyEnd) + " " + Utf16ToUtf8(entry->Terminator) + "; ";
  for (const auto& entry : Package.FormatEntries())
    text += "format " + std::to_string(entry->StartLine) + ":" + std::to_string(entry->StartColumn) + " end " +
            std::to_string(entry->BodyEnd) + "; ";
  for (const auto& entry : Package.SubEntries())
    text += "sub " + std::to_string(entry->StartLine) + ":" + std::to_string(entry->StartColumn) + "-" +
            std::to_string(entry->EndLine) + ":" + std::to_string(entry->EndColumn) + "; ";
  return text;
}

}  // namespace qm::test
