/*
 * Matches text against a list of words held as a trie. The builder grows linked nodes, in which
 * words share their common beginnings, and Build copies them into a flat array where the children
 * of a node form one range. Step narrows that range unit by unit and needs Reset before each new
 * match; Search walks the same array with a range of its own, so it does not disturb a match in
 * progress.
 */
#include "perl/symbols/TokenSearcher.h"

#include <algorithm>

namespace qm {

struct TTokenSearcherBuilder::Node {
  char16_t unit = 0;
  bool wholeWord = false;
  int32_t wordIndex = 0;
  // Kept in the order of insertion; no unit occurs twice among siblings.
  std::vector<std::unique_ptr<Node>> children;
};

void TSymTokenSearcher::Reset() {
  candidateFirst_ = 0;
  candidateCount_ = rootCount_;
  matchLength_ = 0;
  wordLength_ = 0;
  wordIndex_ = 0;
}

// With the words if and in, stepping i leaves f and n as candidates and WordLength at 0; f then
// makes it 2. A failed step clears only the candidates, so the length and index of a word
// completed just before remain readable.
bool TSymTokenSearcher::Step(char16_t ch) {
  for (int32_t i = candidateFirst_; i < candidateFirst_ + candidateCount_; ++i) {
    const Node& node = nodes_[i];
    if (node.unit != ch) continue;
    candidateFirst_ = node.firstChild;
    candidateCount_ = node.childCount;
    // A trie path is never longer than the longest word, which sized matched_.
    matched_[matchLength_++] = ch;
    if (node.wholeWord) {
      wordIndex_ = node.wordIndex;
      wordLength_ = matchLength_;
    } else {
      // The word index keeps its older value here, so it means something only while the word
      // length is above 0.
      wordLength_ = 0;
    }
    return true;
  }
  candidateCount_ = 0;
  return false;
}

int32_t TSymTokenSearcher::Search(const char16_t* text, int32_t count) const {
  if (!text || count <= 0) return -1;
  int32_t first = 0, number = rootCount_;
  const Node* last = nullptr;
  for (int32_t i = 0; i < count; ++i) {
    last = nullptr;
    for (int32_t n = first; n < first + number; ++n)
      if (nodes_[n].unit == text[i]) {
        last = &nodes_[n];
        break;
      }
    if (!last) return -1;
    first = last->firstChild;
    number = last->childCount;
  }
  return last->wholeWord ? last->wordIndex : -1;
}

int32_t TSymTokenSearcher::SearchString(std::u16string_view text) const {
  return Search(text.data(), static_cast<int32_t>(text.size()));
}

TTokenSearcherBuilder::TTokenSearcherBuilder() = default;
TTokenSearcherBuilder::~TTokenSearcherBuilder() = default;

int32_t TTokenSearcherBuilder::AddWord(const char16_t* text, int32_t count) {
  if (!text || count <= 0) return -1;
  maxLength_ = std::max(maxLength_, count);
  std::vector<std::unique_ptr<Node>>* siblings = &roots_;
  Node* node = nullptr;
  for (int32_t i = 0; i < count; ++i) {
    node = nullptr;
    for (const auto& sibling : *siblings)
      if (sibling->unit == text[i]) node = sibling.get();
    if (!node) {
      siblings->push_back(std::make_unique<Node>());
      node = siblings->back().get();
      node->unit = text[i];
    }
    siblings = &node->children;
  }
  // A word may end on a node that a longer word made, as print does after printf, so the mark
  // alone tells words from prefixes. Adding if, in, if to an empty builder gives 0, 1, 0.
  if (!node->wholeWord) {
    node->wholeWord = true;
    node->wordIndex = wordCount_++;
  }
  return node->wordIndex;
}

void TTokenSearcherBuilder::AddWords(std::u16string_view words) {
  size_t pos = 0;
  while (pos < words.size()) {
    while (pos < words.size() && words[pos] == u' ') ++pos;
    size_t end = pos;
    while (end < words.size() && words[end] != u' ') ++end;
    if (end > pos) AddWord(words.data() + pos, static_cast<int32_t>(end - pos));
    pos = end;
  }
}

std::unique_ptr<TSymTokenSearcher> TTokenSearcherBuilder::Build() const {
  auto searcher = std::make_unique<TSymTokenSearcher>();
  std::vector<TSymTokenSearcher::Node>& nodes = searcher->nodes_;

  // Depth first, each sibling group laid out together before the groups below it.
  struct Pending {
    const std::vector<std::unique_ptr<Node>>* group;
    int32_t first;
  };
  std::vector<Pending> stack;
  auto placeGroup = [&nodes](const std::vector<std::unique_ptr<Node>>& group) {
    const auto first = static_cast<int32_t>(nodes.size());
    for (const auto& node : group)
      nodes.push_back(TSymTokenSearcher::Node{node->unit, node->wholeWord, node->wordIndex, 0, 0});
    return first;
  };
  stack.push_back(Pending{&roots_, placeGroup(roots_)});
  while (!stack.empty()) {
    const Pending pending = stack.back();
    stack.pop_back();
    // For if, in and my, the roots i and m take 0 and 1, then y takes 2, and f and n take 3 and 4.
    // Siblings must be neighbours, but the order of the groups below the roots is free.
    for (size_t i = pending.group->size(); i-- > 0;) {
      const Node& node = *(*pending.group)[i];
      if (node.children.empty()) continue;
      const int32_t first = placeGroup(node.children);
      // Taken after placeGroup, whose push_back may move the array and leave an earlier reference
      // dangling.
      TSymTokenSearcher::Node& record = nodes[pending.first + i];
      record.firstChild = first;
      record.childCount = static_cast<int32_t>(node.children.size());
      stack.push_back(Pending{&node.children, first});
    }
  }

  searcher->rootCount_ = static_cast<int32_t>(roots_.size());
  searcher->wordCount_ = wordCount_;
  searcher->matched_.assign(std::max(maxLength_, 1), u'\0');
  // Without this the candidate count would still be 0 and the first step would fail.
  searcher->Reset();
  return searcher;
}

}  // namespace qm
