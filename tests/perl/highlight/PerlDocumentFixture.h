// A Perl script in a real document with the Perl parser package attached, every style given its
// own palette index, and its lines, styles, stored words and entries rendered as text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/document/MOXDocument.h"
#include "perl/highlight/PerlParserPackage.h"

namespace qm::test {

// Every style's attribute as the colour options set it: its palette index, no font bits.
void SetEveryStyle(TPerlParserPackage& package);

// The characters grouped by the style of their palette index: "var[$x] ws[ ] sym[=]"; characters
// left unpainted show as "keep".
std::string RenderPerlStyles(std::u16string_view text, const std::vector<uint32_t>& attributes);

// The line's text coloured from its runs by the package, rendered by style.
std::string ColourPerlLine(const TPerlParserPackage& package, std::u16string_view text,
                           const std::vector<TTokenRun>& runs);

class TPerlDocument {
public:
  // Small pages, so that analyses and edits cross blocks that are paged out.
  explicit TPerlDocument(std::u16string_view text, const TDocumentListSizes& sizes = {3, 4, 512, 16});
  ~TPerlDocument() { Document.SetParserPackage(nullptr); }
  TPerlDocument(const TPerlDocument&) = delete;
  TPerlDocument& operator=(const TPerlDocument&) = delete;

  TPerlParserPackage Package;
  TMOXDocument Document;
  // What edits caused: the ranges the document reported as analysed again,
  std::vector<TDPAnalyzeLine> Analysed;
  // the sub entries in the order OnDeleteEntry told them, as "line:column",
  std::vector<std::string> Deleted;
  // and per OnChange call the new sub entries it was shown, joined by blanks.
  std::vector<std::string> Changes;

  void Replace(TLinePosition start, TLinePosition end, std::u16string_view text);
  void Insert(TLinePosition at, std::u16string_view text) { Replace(at, at, text); }
  // Deletes count whole lines from line.
  void DeleteLines(int32_t line, int32_t count);
  std::u16string Text();

  std::vector<TTokenRun> Runs(int32_t line);
  // The line's runs, as the tokenizer tests render them.
  std::string RunsOf(int32_t line);
  std::string StylesOf(int32_t line);
  std::vector<std::string> AllRuns();
  std::vector<std::string> AllStyles();
  // Every line's stored start state, token word, continued-from and continued-to.
  std::string Words();
  // The here-document, format and sub entries.
  std::string Entries();

private:
  void Notify(TDocumentNotify code, intptr_t param);
  void EntryDeleted(const TPerlSubEntry& entry);
  void PackageChanged(TPerlParserPackage& package);
  std::u16string FullText(int32_t line);
};

}  // namespace qm::test
