// A docking bar's stored arrangement as the registry may hold it: a stream is taken whole or
// not at all, never nests deeper than the limit, names only component names, and what is
// taken writes back to the same bytes (those after the root frame aside).
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "tests/fuzz/FuzzInput.h"
#include "ui/DockLayoutStream.h"

namespace {

using qm::fuzz::Check;

// Depth of the deepest frame.
int Depth(const qm::TDockLayoutFrame& frame) {
  if (frame.Children.empty()) {
    Check(frame.Orientation == qm::TDockOrientation::Leaf, "a leaf has no orientation");
    Check(frame.Name.empty() || qm::IsDockComponentName(frame.Name), "a name is a component name");
    return 1;
  }
  Check(frame.Orientation != qm::TDockOrientation::Leaf, "an inner frame has an orientation");
  int deepest = 0;
  for (const qm::TDockLayoutFrame& child : frame.Children) deepest = std::max(deepest, Depth(child));
  return deepest + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<qm::TDockLayout> layout = qm::ParseDockLayout(bytes);
  if (!layout) return 0;
  Check(layout->Root.has_value(), "a layout read has a root frame");
  Check(Depth(*layout->Root) <= qm::kDockLayoutMaxDepth, "no deeper than the limit");
  const std::string written = qm::WriteDockLayout(*layout);
  Check(qm::ParseDockLayout(written).has_value(), "what is written reads again");
  Check(bytes.substr(0, written.size()) == written, "a layout writes back its own bytes");
  return 0;
}
