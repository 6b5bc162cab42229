// The list of opened documents as a project file stores it ("path;code" values): loaded, it
// holds named files only, no more than its limit, and saved and loaded again it is the same list.
#include <string>

#include "foundation/DocFileHistory.h"
#include "platform/rtl/MemoryStream.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using qm::fuzz::Check;
using qm::fuzz::Shown;

std::string Listed(const qm::TDocFileHistory& history) {
  std::string listed;
  for (int32_t i = 0; i < history.Count(); ++i)
    listed += history.Items(i).FileName + "|" + std::to_string(static_cast<int>(history.Items(i).CharCode)) + "\n";
  return listed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  qm::TDocFileHistory history;
  history.SetName("Doc");
  qm::TMemoryStream stream(text);
  history.LoadFromStream(stream);
  Check(history.Count() <= history.MaxCount(), "no more files than the limit", Shown(text));
  for (int32_t i = 0; i < history.Count(); ++i)
    Check(!history.Items(i).FileName.empty(), "every entry names a file", Shown(text));

  qm::TMemoryStream saved;
  history.SaveToStream(saved);
  qm::TDocFileHistory again;
  again.SetName("Doc");
  qm::TMemoryStream savedAgain(saved.View());
  again.LoadFromStream(savedAgain);
  Check(Listed(again) == Listed(history), "the saved list loads as itself",
        Shown(text) + "\n" + Shown(saved.View()));
  return 0;
}
