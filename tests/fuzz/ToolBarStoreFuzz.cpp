// The toolbars' stored layout, read from a store text as from the registry: never more toolbars
// than the limit, nothing after the first toolbar without a name, every button list split into
// pieces that write back to the text they came from.
#include <string>
#include <vector>

#include "foundation/StreamStore.h"
#include "ide/toolbars/ButtonList.h"
#include "ide/toolbars/ToolBarStore.h"
#include "platform/rtl/MemoryStream.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using qm::fuzz::Check;

// Stands in for the window that a stored layout is loaded into: it builds nothing, but counts the
// calls and checks their arguments as they arrive.
class TFuzzToolBars : public qm::TToolBarStoreSite {
public:
  int added = 0;
  int defaults = 0;
  std::vector<std::string> names;

  void SetDefaultToolBars() override { ++defaults; }
  int32_t ToolBarCount() const override { return 0; }
  qm::TToolBarRecord ToolBarRecord(int32_t /*index*/) const override { return {}; }
  // Returns the count before the increment, so the first toolbar gets index 0 and valid indexes
  // run from 0 to added - 1. The checks in the other callbacks rely on this.
  int32_t AddStoredToolBar(const qm::TToolBarRecord& record) override {
    Check(!record.Name.empty(), "a toolbar without a name is never made");
    names.push_back(record.Name);
    return added++;
  }
  void FillToolBar(int32_t index, const std::string& buttons) override {
    Check(index >= 0 && index < added, "only toolbars made are filled");
    CheckPieces(buttons);
  }
  void PlaceToolBar(int32_t index, int32_t /*left*/, int32_t /*top*/) override {
    Check(index >= 0 && index < added, "only toolbars made are placed");
  }
  void SetToolBarVisible(int32_t index, bool /*visible*/) override {
    Check(index >= 0 && index < added, "only toolbars made are shown");
  }

  // The rewritten pieces must be a prefix of the text. Below the limit, what is left over may hold
  // no comma: for "1,2,3" a rewrite of "1,2," passes, while "1," fails because a comma follows at
  // position 3. At the limit the rest may be anything.
  static void CheckPieces(const std::string& text) {
    const std::vector<std::string> pieces = qm::ButtonListPieces(text);
    Check(pieces.size() <= qm::kMaxStoredButtons, "no more buttons than the limit");
    const std::string written = qm::ButtonListTextOf(pieces);
    Check(text.compare(0, written.size(), written) == 0, "the pieces write back to the text they came from");
    if (pieces.size() < qm::kMaxStoredButtons)
      Check(written.size() == text.size() || text.find(',', written.size()) == std::string::npos,
            "only a last piece without a comma is dropped");
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The raw input is also tried directly as a button list, so the splitting is exercised even when
  // the input is no readable store.
  TFuzzToolBars::CheckPieces(text);
  qm::TMemoryStream stream(text);
  TFuzzToolBars toolBars;
  qm::TToolBarStore store(toolBars);
  try {
    store.LoadFromStream(stream);
  } catch (const qm::Exception&) {
    // A refused load ends the run, though the callbacks made before it have already checked their
    // arguments.
    return 0;
  }
  Check(toolBars.added <= qm::kMaxStoredToolBars, "no more toolbars than the limit");
  // Either count may be zero, but a load must not both ask for the defaults and add stored
  // toolbars.
  Check(toolBars.defaults == 0 || toolBars.added == 0, "the defaults come alone");
  return 0;
}
