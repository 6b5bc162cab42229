// The base of every token recogniser: the processer feeds it one character at a time and it
// answers whether a token was recognised, has begun, or ends.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "editor/parse/UnitSet.h"
#include "editor/parse/TokenRun.h"

namespace qm {

class TTokenParseProcesser;

// What a parser keeps per package (the here-document list of one document, for example).
class TParserData {
public:
  virtual ~TParserData() = default;
};

// What a claimed token's parser needs to go on reading the token from a row start.
struct TClaimState {
  std::array<uint32_t, 8> Words{};
  friend bool operator==(const TClaimState&, const TClaimState&) = default;
};

// Where the processer stands while it asks its parsers.
struct TParsePlace {
  int32_t Line = 0;
  int32_t Column = 0;  // characters of the current line fed so far
  char16_t PrevChar = 0;
};

// Answers of Check and CheckEnd.
enum class TCheckResult : uint8_t {
  None = 0,      // nothing recognised; a candidate may be under way
  Complete = 1,  // the Length characters already passed form a token ending before the character
  Claimed = 2,   // a token of the Length characters passed has begun; IsEnd gets the following ones
};

class TTokenParser {
public:
  TTokenParser() = default;
  virtual ~TTokenParser() = default;
  // Deleted so a parser belongs to one processer and its tables.
  TTokenParser(const TTokenParser&) = delete;
  TTokenParser& operator=(const TTokenParser&) = delete;

  // This parser's per-package data; null when it keeps none.
  virtual std::unique_ptr<TParserData> CreateData() { return nullptr; }
  // True when the claimed token ended before ch.
  virtual bool IsEnd(char16_t /*ch*/) { return true; }
  // At the end of the document while nothing is claimed: Complete when the characters counted so
  // far form a token.
  virtual TCheckResult CheckEnd() { return TCheckResult::None; }
  virtual TCheckResult Check(char16_t ch) = 0;
  // The units at which Check may act while the parser is idle (nothing counted, not watching):
  // for any other unit an idle parser's Check answers None and changes nothing, so the processer
  // need not ask it. All units unless a parser names them.
  virtual void AddStartUnits(TUnitSet& units) const { units.AddAll(); }
  // The previous units after which an idle parser's Check answers None and changes nothing
  // whatever the unit. None unless a parser names them.
  virtual void AddStartBlockers(TUnitSet& /*previous*/) const {}
  // How many of the count units from text the claimed token surely takes, each as IsEnd answering
  // false would, with the same state afterwards; 0 when IsEnd must be asked. Lets a parser take a
  // run of plain body text in one call.
  virtual int32_t TakeRun(const char16_t* /*text*/, int32_t /*count*/) { return 0; }
  // While the parser counts a candidate (not idle, nothing claimed): how many of the count units
  // from text its Check would take one by one, each answering None; 0 when Check must be asked.
  // Lets the processer pass the body of a word in one step instead of asking at every unit.
  virtual int32_t CandidateRun(const char16_t* /*text*/, int32_t /*count*/) const { return 0; }
  // Takes the count units from text, no more than CandidateRun answered, leaving the state that
  // many Checks would.
  virtual void CountRun(const char16_t* /*text*/, int32_t /*count*/) {}
  // The units CandidateRun may take: at any other unit the processer need not ask it. None
  // unless a parser names them.
  virtual void AddRunUnits(TUnitSet& /*units*/) const {}
  virtual int32_t KindCount() const { return 1; }
  // While a token is claimed: writes all that IsEnd and TakeRun depend on, so that an analysis
  // can go on from a row inside the token. Only a parser whose kind stays as it was claimed may
  // answer true; the default answers false, and analyses then re-read its tokens from the start.
  virtual bool SaveClaim(TClaimState& /*state*/) const { return false; }
  virtual void RestoreClaim(const TClaimState& /*state*/) {}
  // Called whenever a table holding this parser becomes current, unless the processer has asked
  // the parser nothing since its last Reset: a second Reset in a row must change nothing.
  virtual void Reset();
  // Makes the given package's data current (null: none).
  virtual void SelectData(TParserData* /*data*/) {}

  TTokenId IdBase() const { return idBase_; }
  TTokenId TokenId() const { return tokenId_; }
  int32_t Kind() const { return kind_; }
  int32_t Length() const { return length_; }
  int32_t StartLine() const { return startLine_; }
  int32_t StartColumn() const { return startColumn_; }
  int32_t Skip() const { return skip_; }
  bool Idle() const { return length_ == 0 && !watching_; }
  // Idle, and as Reset leaves it: a Reset now would change nothing.
  bool AtRest() const { return countsOnly_ && Idle() && kind_ == 0 && tokenId_ == idBase_; }
  TTokenParseProcesser* Processer() const { return processer_; }
  // KindCount as the processer compiled it; 1 before.
  int32_t CompiledKindCount() const { return kindCount_; }

protected:
  // The character fed before the current one; 0 at the start of a parse.
  char16_t PrevChar() const { return place_ != nullptr ? place_->PrevChar : 0; }
  // Counts the current character into the candidate; the first one fixes the start.
  void CountChar() {
    if (length_ == 0) BeginCandidate();
    ++length_;
  }
  void CancelToken() { length_ = 0; }
  // Counts count more characters into a candidate that has begun.
  void CountChars(int32_t count) { length_ += count; }
  // The token starts at the current character, whatever was counted.
  void MarkStart() { GetPosition(startLine_, startColumn_); }
  void SetKind(int32_t kind) {
    kind_ = kind;
    tokenId_ = static_cast<TTokenId>(idBase_ + kind);
  }
  void SetSkip(int32_t skip) { skip_ = skip; }
  // While watching, the parser is asked every unit though it has counted none; Reset ends it.
  void Watch(bool watching) { watching_ = watching; }
  // The processer's line index and the character's column in it.
  void GetPosition(int32_t& line, int32_t& column) const {
    line = place_ != nullptr ? place_->Line : 0;
    column = place_ != nullptr ? place_->Column : 0;
  }

private:
  friend class TTokenParseProcesser;

  // The candidate's first character: its place is the token's start.
  void BeginCandidate() {
    GetPosition(startLine_, startColumn_);
    skip_ = 0;
  }
  // What the base Reset does; the processer calls it in place of a virtual Reset for parsers
  // that keep no state of their own.
  void ResetCounts() {
    length_ = 0;
    kind_ = 0;
    tokenId_ = idBase_;
    watching_ = false;
  }

  TTokenId idBase_ = 0;
  TTokenId tokenId_ = 0;
  // Read at each token, where KindCount would be a virtual call.
  int32_t kindCount_ = 1;
  TTokenParseProcesser* processer_ = nullptr;
  const TParsePlace* place_ = nullptr;  // the processer's
  int32_t kind_ = 0;
  int32_t startLine_ = 0;
  int32_t startColumn_ = 0;
  int32_t skip_ = 0;
  int32_t length_ = 0;
  bool watching_ = false;
  // The parser's place in the processer's mapped parsers, and whether the processer asked it
  // anything since it last reset it.
  int32_t ordinal_ = -1;
  bool asked_ = false;
  // Set by the processer for a parser whose class does not override Reset.
  bool countsOnly_ = false;
};

}  // namespace qm
