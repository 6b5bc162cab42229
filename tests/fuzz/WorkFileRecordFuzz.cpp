// The lists of work files a killed program left in the state folder: whatever the bytes, every
// line read names an absolute file on one line and reads back as itself once written again,
// and the name test accepts only the manager's own names.
#include <string>
#include <string_view>

#include "debug/cgi/WorkFileRecordLine.h"
#include "tests/fuzz/FuzzInput.h"

using qm::fuzz::Check;
using qm::fuzz::Shown;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const qm::TWorkFileRecordLine& line : qm::ParseWorkFileRecord(bytes)) {
    Check(!line.FileName.empty() && line.FileName.front() == '/', "a listed name is absolute", Shown(bytes));
    Check(line.FileName.find_first_of(std::string_view("\n\0", 2)) == std::string::npos, "a listed name is one line",
          Shown(bytes));
    const std::string written = qm::FormatWorkFileRecordLine(line);
    Check(!written.empty(), "a listed line can be written again", Shown(bytes));
    const auto again = qm::ParseWorkFileRecord(written);
    Check(again.size() == 1 && again[0].FileName == line.FileName && again[0].Device == line.Device &&
              again[0].Inode == line.Inode,
          "a listed line reads back as itself", Shown(bytes));
    if (qm::IsWorkFileName(line.FileName, "qnw")) {
      const std::string_view name = std::string_view(line.FileName).substr(line.FileName.rfind('/') + 1);
      Check(name.starts_with("qnw") && name.find('/') == std::string_view::npos, "a page's name has the prefix",
            Shown(bytes));
    }
  }
  return 0;
}
