// What the code explorer needs of a tree control's nodes, so that the expansion state can be
// kept across rebuilds without a widget.
#pragma once

#include <cstdint>
#include <string>

namespace qm {

class TCodeTreeNode {
public:
  virtual ~TCodeTreeNode() = default;
  virtual std::string Text() const = 0;
  virtual bool Expanded() const = 0;
  virtual void SetExpanded(bool expanded) = 0;
  virtual int32_t ChildCount() const = 0;
  virtual TCodeTreeNode& Child(int32_t index) = 0;
};

// The top-level nodes of a tree.
class TCodeTreeNodes {
public:
  virtual ~TCodeTreeNodes() = default;
  virtual int32_t Count() const = 0;
  virtual TCodeTreeNode& Item(int32_t index) = 0;
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
};

}  // namespace qm
