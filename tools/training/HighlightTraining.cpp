// The training run of the profile-guided build: highlights the Perl files given as arguments as
// the editor does, so that the instrumented tokenizer and Perl parsers count their usual paths.
// Each file is cut at its first line that is exactly __END__ or __DATA__, where data or POD
// begins. The texts are analysed in a document, every line is tokenized and coloured, and rows
// are edited with their analysis, a few rounds over.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "editor/document/MOXDocument.h"
#include "editor/document/UnitsReader.h"
#include "perl/highlight/PerlParserPackage.h"
#include "perl/highlight/PerlStyleAttributes.h"
#include "platform/rtl/Utf.h"

namespace qm {
namespace {

constexpr int kRounds = 3;
constexpr int32_t kEditedRows = 200;

std::string CodeOf(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::string code;
  for (std::string line; std::getline(in, line);) {
    const std::string bare = !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
    if (bare == "__END__" || bare == "__DATA__") break;
    code += line;
    code += '\n';
  }
  return code;
}

void Insert(TMOXDocument& document, int32_t row, const std::u16string& units) {
  TLinePosition end;
  TUnitsReader reader(units.data(), static_cast<int64_t>(units.size()));
  document.InsertText({row, 0}, end, static_cast<int64_t>(units.size()), &TUnitsReader::ReadProc, &reader);
}

// Every line tokenized and coloured as painting does; returns a checksum so none of it is idle.
uint64_t ColourEveryLine(TMOXDocument& document, TPerlParserPackage& package) {
  std::vector<TTokenRun> runs;
  std::vector<uint32_t> attributes;
  uint64_t sum = 0;
  for (int32_t line = 0; line < document.LineCount(); ++line) {
    const int32_t capacity = RunCapacityFor(*document.GetLineRecord(line));
    if (runs.size() < static_cast<size_t>(capacity)) runs.resize(static_cast<size_t>(capacity));
    const uint32_t next = line + 1 < document.LineCount() ? document.GetLineRecord(line + 1)->StartWord() : 0;
    const int32_t count = document.ParseLine(line, next, runs.data(), capacity);
    const TLineRecord& text = *document.GetLine(line);
    attributes.assign(text.Length, 0);
    package.ColorLine(text.Text, text.Length, count, runs.data(), attributes.data());
    for (uint32_t attribute : attributes) sum += attribute;
  }
  return sum;
}

// Trains on the files named; 0 when it ran, 1 with a message when it could not.
int Train(int argc, char** argv) {
  std::string code;
  for (int i = 1; i < argc; ++i) code += CodeOf(argv[i]);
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
