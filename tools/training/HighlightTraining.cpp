// The training run of the profile-guided build: highlights the Perl files given as arguments as
// the editor does, so that the instrumented tokenizer and Perl parsers count their usual paths.
// Each file is cut at its first line that is exactly __END__ or __DATA__, where data or POD
// begins. The texts are analysed in a document, every line is tokenized and coloured, and rows
// are edited with their analysis, a few rounds over.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "editor/document/MOXDocument.h"
#include "editor/document/UnitsReader.h"
#include "perl/highlight/PerlParserPackage.h"
#include "perl/highlight/PerlStyleAttributes.h"
#include "platform/rtl/Utf.h"
#include "tools/training/HighlightPass.h"

namespace qm {
namespace {

constexpr int kRounds = 3;
constexpr int32_t kEditedRows = 200;

void Insert(TMOXDocument& document, int32_t row, const std::u16string& units) {
  TLinePosition end;
  TUnitsReader reader(units.data(), static_cast<int64_t>(units.size()));
  document.InsertText({row, 0}, end, static_cast<int64_t>(units.size()), &TUnitsReader::ReadProc, &reader);
}

// Trains on the files named; 0 when it ran, 1 with a message when it could not.
int Train(int argc, char** argv) {
  std::string code;
  for (int i = 1; i < argc; ++i) code += CodeBeforeData(argv[i]);
  if (code.empty()) {
    std::fprintf(stderr, "highlight_training: no Perl text in the files given\n");
    return 1;
  }
  const std::u16string text = Utf8ToUtf16(code);
  TPerlParserPackage package;
  for (int32_t style = 0; style < kPerlStyleCount; ++style)
    package.SetStyleAttribute(static_cast<TPerlStyle>(style), PerlStyleAttribute(static_cast<TPerlStyle>(style)));
  uint64_t sum = 0;
  for (int round = 0; round < kRounds; ++round) {
    TMOXDocument document;
    Insert(document, 0, text);
    document.SetParserPackage(&package);
    sum += ColourEveryLine(document, package);
    // A character typed at the start of rows spread over the text, each analysed again.
    const int32_t step = std::max(document.LineCount() / kEditedRows, 1);
    for (int32_t row = round; row < document.LineCount(); row += step) Insert(document, row, u"#");
    document.SetParserPackage(nullptr);
  }
  std::printf("highlight_training: %zu units, %d rounds, checksum %016llx\n", text.size(), kRounds,
              static_cast<unsigned long long>(sum));
  return 0;
}

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
  try {
    return qm::Train(argc, argv);
  } catch (const std::exception& error) {
    // A failed training leaves the tokenizer built without a profile; the message says why.
    std::fprintf(stderr, "highlight_training: %s\n", error.what());
  }
  return 1;
}
