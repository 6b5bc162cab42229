// Perl text cut before its data, and every line of a document coloured as painting does.
#include "tools/training/HighlightPass.h"

#include <fstream>
#include <vector>

#include "editor/document/MOXDocument.h"
#include "editor/parse/TokenRun.h"
#include "perl/highlight/PerlParserPackage.h"

namespace qm {

std::string CodeBeforeData(const std::filesystem::path& file) {
  // Binary mode keeps carriage returns as they are in the file on every platform.
  std::ifstream in(file, std::ios::binary);
  std::string code;
  std::string line;
  while (std::getline(in, line)) {
    // The carriage return is dropped for the comparison only, so a marker is also found in a file
    // with CRLF line ends, while the returned text keeps it.
    const std::string bare = !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
    if (bare == "__END__" || bare == "__DATA__") break;
    code += line;
    // Also added after a last line that had none, so texts joined one after another do not run
    // together.
    code += '\n';
  }
  return code;
}

uint64_t ColourEveryLine(TMOXDocument& document, TPerlParserPackage& package) {
  std::vector<TTokenRun> runs;
  std::vector<uint32_t> attributes;
  uint64_t sum = 0;
  const int32_t lines = document.LineCount();
  for (int32_t line = 0; line < lines; ++line) {
    const TLineRecord& record = *document.GetLineRecord(line);
    const int32_t length = record.Length;
    // The array only grows, as the painter's does.
    const int32_t capacity = RunCapacityFor(record);
    if (runs.size() < static_cast<size_t>(capacity)) runs.resize(static_cast<size_t>(capacity));
    // ParseLine also takes the word that the following line starts with; the last line has no
    // successor and passes 0.
    const uint32_t next = line + 1 < lines ? document.GetLineRecord(line + 1)->StartWord() : 0;
    const int32_t count = document.ParseLine(line, next, runs.data(), capacity);
    const TLineRecord& text = *document.GetLine(line);
    // Clears what the previous line left, so units that no run colours add nothing stale to the
    // checksum.
    attributes.assign(static_cast<size_t>(length), 0);
    package.ColorLine(text.Text, length, count, runs.data(), attributes.data());
    for (uint32_t attribute : attributes) sum += attribute;
  }
  return sum;
}

}  // namespace qm
