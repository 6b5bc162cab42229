// Word lists as character tries: a builder collects the words, and the frozen searcher matches
// one word incrementally, a unit at a time, while other tokens compete for the same text.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace qm {

class TSymTokenSearcher {
public:
  // Candidates := the first-level nodes; the match starts afresh.
  void Reset();
  // Steps the match by ch; false when ch does not go on any candidate word, and every later
  // step fails too until the next reset.
  bool Step(char16_t ch);
  // The word index of the whole text, or -1; independent of the incremental match.
  int32_t Search(const char16_t* text, int32_t count) const;
  int32_t SearchString(std::u16string_view text) const;

  int32_t MatchLength() const { return matchLength_; }
  // MatchLength when the units stepped so far form a whole word, else 0.
  int32_t WordLength() const { return wordLength_; }
  int32_t WordIndex() const { return wordIndex_; }
  int32_t WordCount() const { return wordCount_; }
  int32_t RootCount() const { return rootCount_; }
  // The units stepped since the reset.
  const char16_t* Matched() const { return matched_.data(); }

private:
  friend class TTokenSearcherBuilder;

  // Siblings lie next to each other, so candidates are a range of records.
  struct Node {
    char16_t unit;
    bool wholeWord;
    int32_t wordIndex;
    int32_t firstChild;
    int32_t childCount;
  };

  std::vector<Node> nodes_;
  std::vector<char16_t> matched_;
  int32_t rootCount_ = 0;
  int32_t wordCount_ = 0;
  int32_t candidateFirst_ = 0;
  int32_t candidateCount_ = 0;
  int32_t matchLength_ = 0;
  int32_t wordLength_ = 0;
  int32_t wordIndex_ = 0;
};

class TTokenSearcherBuilder {
public:
  TTokenSearcherBuilder();
  ~TTokenSearcherBuilder();
  // Deleted so that the owned nodes are never shared.
  TTokenSearcherBuilder(const TTokenSearcherBuilder&) = delete;
  TTokenSearcherBuilder& operator=(const TTokenSearcherBuilder&) = delete;

  // The word's index: a new word gets the next one, a word already present keeps its first;
  // a null or empty word adds nothing and gives -1.
  int32_t AddWord(const char16_t* text, int32_t count);
  // Adds each word of a list separated by runs of spaces, in order.
  void AddWords(std::u16string_view words);
  // A new searcher of the words so far; the builder may be freed at once.
  std::unique_ptr<TSymTokenSearcher> Build() const;

  int32_t WordCount() const { return wordCount_; }
  int32_t MaxLength() const { return maxLength_; }

private:
  struct Node;
  std::vector<std::unique_ptr<Node>> roots_;
  int32_t wordCount_ = 0;
  int32_t maxLength_ = 0;
};

}  // namespace qm
