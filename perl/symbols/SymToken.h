// One recogniser of the symbol tokenizer: offered the text one UTF-16 unit at a time, it answers
// whether its token starts, goes on or ends there.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace qm {

class TSymTokenParser;

class TToken {
public:
  TToken();
  virtual ~TToken();
  // Deleted so that a token, which its parser owns and points to, is never copied.
  TToken(const TToken&) = delete;
  TToken& operator=(const TToken&) = delete;

  // Hooks around the three probes; the base classes do nothing.
  virtual void AfterStartTest(char16_t ch, bool& started);
  virtual void AfterContinueTest(char16_t ch, bool& ends);
  virtual void AfterEndTest(bool& ends);
  // Asks the parser to scan the last count units of this token again after it ends.
  virtual void GiveBack(int32_t count);
  // A class may replace the unit that its own test and after-hook see; the parser's copy stays.
  virtual void BeforeStartTest(char16_t& ch);
  virtual void BeforeContinueTest(char16_t& ch);
  virtual void BeforeEndTest();
  // True when the token is accepted at ch.
  virtual bool StartTest(char16_t ch);
  // Frees what a token keeps between texts; the parser itself never calls it.
  virtual void ReleaseBuffers();
  // True when the token ends before ch.
  virtual bool ContinueTest(char16_t ch);
  // True when the token is complete at the end of the text.
  virtual bool EndTest();
  virtual int32_t MaxGiveBack() const;
  virtual int32_t KindCount() const;
  // The token's own text where the class keeps one, else null, and its length in units. It may
  // be shorter than the token: a quote-like operator keeps its operator word only.
  virtual const char16_t* GetText() const;
  virtual int32_t GetTextLength() const;
  // Called on each follower when the token it follows ends.
  virtual void TokenEnded(TToken* token);
  virtual void Skip(int32_t count);
  virtual void Reset();
  virtual void Stop();
  virtual void Begin();
  virtual void SetKind(int32_t kind);

  // The unit fed before the one being offered (0 at the start of a text).
  char16_t PrevChar() const;

  // The next state after ending as kind in state, or -1 when the token keeps the state there.
  int32_t NextState(int32_t state, int32_t kind) const;

  TSymTokenParser* Parser = nullptr;
  int32_t IDBase = 0;
  int32_t Start = 0;
  int32_t Length = 0;
  bool Open = false;
  int32_t Kind = 0;
  // For the owning parser's own use; the framework never reads it.
  int32_t Category = 0;
  std::vector<std::unique_ptr<TToken>> Followers;

private:
  friend class TSymTokenParser;

  // Built while the parser registers the token, then frozen: rowStart_[state] indexes rows_,
  // or is -1 where the token has no row for that state.
  std::vector<std::vector<int32_t>> buildingRows_;
  std::vector<int32_t> rowStart_;
  std::vector<int32_t> rows_;
  void AddTransition(int32_t state, int32_t nextState, int32_t kind);
  void FreezeTransitions(int32_t stateCount);
};

}  // namespace qm
