// The syntax check's output: cut into lines (the same lines whether the output comes whole or in
// pieces), each read as a message naming a file and a line.
#include <string>
#include <vector>

#include "editor/document/LineBuffer.h"
#include "perl/check/PerlMessage.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

struct TLines {
  std::vector<std::string> lines;
  void Take(const std::string& line) { lines.push_back(line); }
};

std::vector<std::string> LinesOf(const std::vector<std::string_view>& pieces) {
  TLines collected;
  qm::TLineBuffer buffer;
  buffer.SetOnLine(qm::TLineBuffer::TLineEvent::Of<&TLines::Take>(&collected));
  for (const std::string_view piece : pieces) buffer.Write(piece.data(), static_cast<int64_t>(piece.size()));
  buffer.Flush();
  return collected.lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qm::fuzz;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = LinesOf({text});
  Check(lines == LinesOf(CutIntoPieces(text)), "the same lines whole and in pieces", Shown(text));
  for (const std::string& line : lines) {
    Check(line.find_first_of("\r\n") == std::string::npos, "a line holds no line break", Shown(line));
    std::string fileName;
    int32_t lineNo = -1;
    if (qm::ParsePerlMessage(line, "/work/dir/", fileName, lineNo)) {
      // A file message names a file: absolute, and neither a folder nor a "." or ".." part.
      Check(!fileName.empty() && fileName.front() == '/' && fileName.back() != '/', "a file name", Shown(line));
      Check(fileName.find("/./") == std::string::npos && fileName.find("/../") == std::string::npos &&
                !fileName.ends_with("/.") && !fileName.ends_with("/.."),
            "no dot parts", Shown(fileName));
      Check(lineNo >= 0, "a line number", Shown(line));
    } else {
      Check(lineNo == 0, "no line number without a file", Shown(line));
    }
  }
  return 0;
}
