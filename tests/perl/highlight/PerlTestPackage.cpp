// A wired package of the Perl processer for tests, and readable runs.
#include "tests/perl/highlight/PerlTestPackage.h"

#include "platform/rtl/Utf.h"

namespace qm::test {

// The events are connected only while the lines are analysed. They have to be in place before the
// first line, because a here-document or format found on one line decides how the following lines
// are read. Names is not emptied here, so it grows over several calls.
void TPerlTestPackage::AnalyzeAll(TLineVector& lines) {
  Select();
  TPerlTokenParseProcesser& perl = Perl();
  perl.HereDoc().SetOnEntry(THereDocEvent::Of<&TPerlTestPackage::HereDocEntry>(this));
  perl.Format().SetOnEntry(TFormatEvent::Of<&TPerlTestPackage::FormatEntry>(this));
  perl.SubIndication().SetOnName(TPerlNameEvent::Of<&TPerlTestPackage::Name>(this));
  perl.EscapeSub().SetOnName(TPerlNameEvent::Of<&TPerlTestPackage::Name>(this));
  lines.AnalyzeAll(*this);
  // Empty events disconnect the package again, so parsing single lines afterwards adds no pending
  // bodies and records no name twice.
  perl.HereDoc().SetOnEntry(THereDocEvent());
  perl.Format().SetOnEntry(TFormatEvent());
  perl.SubIndication().SetOnName(TPerlNameEvent());
  perl.EscapeSub().SetOnName(TPerlNameEvent());
  // An unfinished here-document or format must not reach into the next document analysed with this
  // package. The entry lists of HereDoc() and Format() stay filled, and a caller that reuses the
  // package clears them itself.
  perl.MultiLine().ClearList();
  perl.FormatEnd().SetCurrentFormat(nullptr);
}

void TPerlTestPackage::HereDocEntry(const std::shared_ptr<THereDocEntry>& entry) { Perl().MultiLine().AddPending(entry); }

void TPerlTestPackage::FormatEntry(const std::shared_ptr<TFormatEntry>& entry) { Perl().FormatEnd().SetCurrentFormat(entry); }

// Serves both SubIndication and EscapeSub, so their names share one list in the order they are
// reported.
void TPerlTestPackage::Name(int32_t startLine, int32_t startColumn, int32_t endLine, int32_t endColumn) {
  Names.push_back(std::to_string(startLine) + ":" + std::to_string(startColumn) + "-" + std::to_string(endLine) + ":" +
                  std::to_string(endColumn));
}

namespace {

// The order of the names must follow the token IDs. A new ID needs its name here, since a missing
// entry would be a null pointer from which no string can be built. IDs from the count upwards give
// "?" and the number.
std::string TokenName(TTokenId id) {
  static const char* const kNames[kPerlTokenIdCount] = {
      "",      "pod",   "str",   "q",     "m",        "s",        "tr",      "com",  "sub",     "esub", "fmt",
      "kw0",   "kw1",   "kw2",   "kw3",   "kw4",      "kw5",      "var",     "svar", "re",      "here", "op",
      "inc",   "ftest", "id",    "call",  "num",      "[",        "{",       "(",    "]",       "}",    ")",
      ";",     "ret",   "body",  "name",  "proto",    "subend",   "fmtstart", "ident", "fmtbody",
  };
  return id < kPerlTokenIdCount ? kNames[id] : "?" + std::to_string(id);
}

std::string Visible(std::u16string_view text) {
  std::string out;
  for (char16_t ch : text) {
    if (ch == u'\n')
      out += "\\n";
    else if (ch == u'\r')
      out += "\\r";
    else
      out += Utf16ToUtf8(std::u16string_view(&ch, 1));
  }
  return out;
}

}  // namespace

std::string RenderPerlRuns(std::u16string_view text, const std::vector<TTokenRun>& runs) {
  std::string out;
  size_t at = 0;
  for (const TTokenRun& run : runs) {
    // Empty runs cover no text and are left out together with their state mark.
    if (run.Length == 0) continue;
    // The start is held within the text because substr throws beyond its end. Runs that reach too
    // far therefore show shortened or empty text.
    const std::u16string_view piece = text.substr(std::min(at, text.size()), static_cast<size_t>(run.Length));
    at += static_cast<size_t>(run.Length);
    if (!out.empty()) out += ' ';
    const TTokenId id = RunTokenId(run.Word);
    if (id == 0)
      out += "'" + Visible(piece) + "'";
    else
      out += TokenName(id) + "(" + Visible(piece) + ")";
    // The states of here-document bodies, sub headers and formats are shown.
    static const char* const kMarks[kPerlParseStateCount] = {"", "", "@H", "@D", "@F", "@B", "", ""};
    const TParseState state = RunState(run.Word);
    out += state < kPerlParseStateCount ? kMarks[state] : "@?";
  }
  return out;
}

const char* const kColourPreviewSample =
    "=head\n  構文強調表示\n=cut\nsub main {\n\tmy $P = shift @_;\n\t#コメント  全角スペース　\n\t#選択領域\n"
    "\t不正な文字\n\t$P = -s;\n\t$e = 12345.6789;\n\t$r = \"一般の文字列\";\n\t$l = /パターンマッチ文字列/;\n"
    "\t$F = 0;    #警告＆エラー\n\t$a = 0;    #実行中の行\n\t@c = ();   #有効なブレークポイント\n"
    "\t%t = %o;   #無効にされているブレークポイント\n\t$r = $y;   #不正なブレークポイント\n\tprint OUT <<EOF;\n"
    "ヒアドキュメント本文\nEOF\n\tformat =\nフォーマット本文\n.\n}";

std::vector<TTokenRun> ParsePerlRuns(TParserPackage& package, std::u16string_view text, TPerlParseState state,
                                     TLineEndKind endKind) {
  package.Select();
  // The record only points to its text, so this copy has to live until ParseLine returns. Its
  // length must fit the 16 bits of Length.
  std::u16string copy(text);
  TLineRecord record;
  record.Text = copy.data();
  record.Length = static_cast<uint16_t>(copy.size());
  record.EndKind = endKind;
  record.StartState = static_cast<TParseState>(state);
  // The capacity is worked out from the record, so its fields are filled in first. ParseLine then
  // returns the number of runs written, and the vector is cut to it.
  std::vector<TTokenRun> runs(static_cast<size_t>(RunCapacityFor(record)));
  runs.resize(static_cast<size_t>(
      package.Processer().ParseLine(record, 0, runs.data(), static_cast<int32_t>(runs.size()))));
  return runs;
}

std::string ParsePerlLine(TParserPackage& package, std::u16string_view text, TPerlParseState state,
                          TLineEndKind endKind) {
  const std::vector<TTokenRun> runs = ParsePerlRuns(package, text, state, endKind);
  std::u16string full(text);
  // Runs can cover the line end as well, so its characters are added for rendering; an end kind
  // without text has a null entry.
  if (kLineEndText[endKind] != nullptr) full += kLineEndText[endKind];
  return RenderPerlRuns(full, runs);
}

}  // namespace qm::test
