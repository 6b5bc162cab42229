/*
 * Keeps the expansion state of a tree as a second tree of entries, matched by caption at each
 * level. Save walks the live nodes and merges them into the entries left by earlier saves, and
 * Restore walks the rebuilt nodes and looks each one up among the children of its parent's entry.
 * Both rely on each level being sorted by text, since look-ups are binary searches.
 */
#include "perl/explorer/NodeExpandSaver.h"

#include <algorithm>

namespace qm {

namespace {

using Entries = std::vector<std::unique_ptr<TNodeInfoList>>;

// Ordinal comparison of the bytes, shorter first on an equal prefix.
auto LowerBound(const Entries& entries, const std::string& text) {
  return std::lower_bound(entries.begin(), entries.end(), text,
                          [](const std::unique_ptr<TNodeInfoList>& entry, const std::string& key) {
                            return entry->Text < key;
                          });
}

const TNodeInfoList* FindEntry(const Entries& entries, const std::string& text) {
  const auto at = LowerBound(entries, text);
  return at != entries.end() && (*at)->Text == text ? at->get() : nullptr;
}

void SaveNode(TCodeTreeNode& node, Entries& level) {
  // A node that has lost its children keeps the entry from an earlier save, so its state can
  // return when children do.
  if (node.ChildCount() == 0) return;
  const std::string text = node.Text();
  auto at = LowerBound(level, text);
  if (at == level.end() || (*at)->Text != text) {
    auto entry = std::make_unique<TNodeInfoList>();
    entry->Text = text;
    // Inserting at the lower bound keeps the level sorted: "b" between "a" and "c" goes in at
    // index 1.
    at = level.insert(at, std::move(entry));
  }
  TNodeInfoList& entry = **at;
  // Siblings with the same caption share one entry: the last one saved decides the state, and
  // their children are merged.
  entry.Expanded = node.Expanded();
  for (int32_t i = 0; i < node.ChildCount(); ++i) SaveNode(node.Child(i), entry.Children);
}

void RestoreNode(TCodeTreeNode& node, const Entries& level) {
  const TNodeInfoList* entry = FindEntry(level, node.Text());
  // Without an entry there are no remembered children either, so the whole branch is left alone.
  if (!entry) return;
  node.SetExpanded(entry->Expanded);
  for (int32_t i = 0; i < node.ChildCount(); ++i) RestoreNode(node.Child(i), entry->Children);
}

// Pairs BeginUpdate with EndUpdate even when a node throws.
class UpdateBracket {
public:
  explicit UpdateBracket(TCodeTreeNodes& nodes) : nodes_(nodes) { nodes_.BeginUpdate(); }
  ~UpdateBracket() { nodes_.EndUpdate(); }
  UpdateBracket(const UpdateBracket&) = delete;
  UpdateBracket& operator=(const UpdateBracket&) = delete;

private:
  TCodeTreeNodes& nodes_;
};

}  // namespace

void TNodeExpandSaver::Save(TCodeTreeNodes& nodes) {
  for (int32_t i = 0; i < nodes.Count(); ++i) SaveNode(nodes.Item(i), roots_);
}

void TNodeExpandSaver::Restore(TCodeTreeNodes& nodes) const {
  UpdateBracket bracket(nodes);
  for (int32_t i = 0; i < nodes.Count(); ++i) RestoreNode(nodes.Item(i), roots_);
}

}  // namespace qm
