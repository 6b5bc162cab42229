// Remembers which nodes of the code explorer's tree were expanded, by the path of captions that
// leads to them, and expands them again after the tree is rebuilt.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "perl/explorer/CodeTreeNodes.h"

namespace qm {

// One remembered node with its remembered children, sorted by text.
struct TNodeInfoList {
  std::string Text;
  bool Expanded = false;
  std::vector<std::unique_ptr<TNodeInfoList>> Children;
};

class TNodeExpandSaver {
public:
  // Nodes without children are skipped; entries of nodes that are gone are kept.
  void Save(TCodeTreeNodes& nodes);
  // Nodes without an entry are left as they are.
  void Restore(TCodeTreeNodes& nodes) const;

  const std::vector<std::unique_ptr<TNodeInfoList>>& Roots() const { return roots_; }

private:
  std::vector<std::unique_ptr<TNodeInfoList>> roots_;
};

}  // namespace qm
