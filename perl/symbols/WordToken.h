// A token made of one word of a fixed list, matched in the background through a character trie
// while other tokens compete.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "perl/symbols/SymToken.h"
#include "perl/symbols/TokenSearcher.h"

namespace qm {

// Accepted at the first unit that cannot extend the run along the trie, when the run so far is a
// whole word and IsWordEnd allows it; it then ends at once, at that same unit.
class TWordToken : public TToken {
public:
  TWordToken();
  ~TWordToken() override;

  bool StartTest(char16_t ch) override;
  bool EndTest() override;
  int32_t KindCount() const override { return kindCount_; }
  // The matched word.
  const char16_t* GetText() const override;
  int32_t GetTextLength() const override;

  // Subclasses call it from their constructor: the words are theirs.
  virtual void BuildSearcher();
  virtual bool IsWordStart(char16_t ch);
  virtual bool IsWordEnd(char16_t ch);
  virtual bool IsWordChar(char16_t ch);
  virtual void RegisterWords(TTokenSearcherBuilder& builder);
  // Sets the kind of each word index; by default word i has kind i.
  virtual void FillKinds(std::vector<int32_t>& kindMap);

  const TSymTokenSearcher& Searcher() const { return *searcher_; }

protected:
  std::vector<int32_t> KindMap;

private:
  std::unique_ptr<TSymTokenSearcher> searcher_;
  int32_t kindCount_ = 1;
};

}  // namespace qm
