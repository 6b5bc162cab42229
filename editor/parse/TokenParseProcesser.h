// The token-parse processer of one language: it owns the language's parsers and state tables
// and feeds the characters of line records through them, either to store in each record the
// words from which the line can be tokenized on its own (analysis), or to tokenize one line from
// those words into runs (parsing).
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "editor/document/LineRecord.h"
#include "editor/parse/TokenParser.h"
#include "editor/parse/TokenParserTable.h"
#include "editor/parse/TokenRun.h"
#include "platform/rtl/Method.h"

namespace qm {

class TParserPackage;
class TRunWriter;

// Told during analysis when a token that began on an earlier line completes, so that the lines
// it covers can be marked (see WriteContinuedToken).
using TTokenCallback =
    TMethod<void(int32_t startLine, int32_t startColumn, int32_t skip, int32_t length, uint32_t runWord)>;

// The processer at the start of a row inside a claimed token, with all an analysis needs to go on
// from that row instead of from the token's start.
struct TResumePoint {
  int32_t Line = -1;
  // Characters of the row before Line, line end included; that row lies inside the token too.
  int32_t PreviousRowChars = 0;
  TTokenParser* Claim = nullptr;
  TTokenParserTable* Table = nullptr;
  TTokenParserTable* Next = nullptr;
  uint32_t OpenWord = 0;
  char16_t PrevChar = 0;
  int32_t Kind = 0;
  int32_t StartLine = 0;
  int32_t StartColumn = 0;
  int32_t Skip = 0;
  bool Watching = false;
  TClaimState State;
  // The token's characters before Line, and its parser's count of them.
  int64_t ClaimLength = 0;
  int32_t ParserLength = 0;

  // The same token: claimed by the same parser at the same place.
  bool SameStart(const TResumePoint& other) const {
    return Claim == other.Claim && StartLine == other.StartLine && StartColumn == other.StartColumn &&
           Skip == other.Skip;
  }
  // The same token in the same state, however long it has grown: what follows reads alike.
  bool SameToken(const TResumePoint& other) const {
    return Claim == other.Claim && Table == other.Table && Next == other.Next && OpenWord == other.OpenWord &&
           PrevChar == other.PrevChar && Kind == other.Kind && StartLine == other.StartLine &&
           StartColumn == other.StartColumn && Skip == other.Skip && Watching == other.Watching && State == other.State;
  }
};

class TTokenParseProcesser {
public:
  virtual ~TTokenParseProcesser();
  // Deleted so packages share the one processer of their class.
  TTokenParseProcesser(const TTokenParseProcesser&) = delete;
  TTokenParseProcesser& operator=(const TTokenParseProcesser&) = delete;

  // Starts an analysis at lineIndex in the state of startWord's high half.
  void BeginParse(int32_t lineIndex, uint32_t startWord);
  // Between two rows of an analysis, inside a claimed token that began at least two rows up,
  // and whose parser can save its state: fills point (but PreviousRowChars) and answers true.
  bool SaveResumePoint(TResumePoint& point) const;
  // Starts an analysis at point.Line as it stood when point was saved there.
  void Resume(const TResumePoint& point);
  // Marks the rows of the claimed token analysed so far as the token's completion would, for an
  // analysis that stops inside it (the rows after are as the token left them).
  void ReportOpenClaim();
  // Tokenizes the next line of an analysis and stores its StartState, TokenWord and
  // ContinuedFrom (ContinuedTo := 0; the token callback writes it). The text must be resident.
  void AnalyzeLine(TLineRecord& record);
  // Tokenizes one line from its stored words into at most capacity runs and returns their
  // number; nextStartWord is the following line's start word, 0 when there is none. The runs
  // cover the text and the line end; with too small a capacity the last run takes in the rest.
  // previousChar: when the line before wraps into this one (end kind 0), its last character,
  // which parsers may look back at; else 0.
  int32_t ParseLine(const TLineRecord& record, uint32_t nextStartWord, TTokenRun* runs, int32_t capacity,
                    char16_t previousChar = 0);

  void SetTokenCallback(TTokenCallback callback) { callback_ = callback; }

  // The state after the characters fed so far in the high half; in the low half the claimed
  // token's ID with the continued bit, or 0 when nothing is claimed.
  uint32_t CurrentWord() const;
  int32_t LineIndex() const { return place_.Line; }
  int32_t Column() const { return place_.Column; }
  char16_t PrevChar() const { return place_.PrevChar; }

  // IDs run 1 .. TokenIdCount() - 1.
  TTokenId TokenIdCount() const { return tokenIdCount_; }
  // The parser that owns a token ID; null for 0 and IDs out of range.
  TTokenParser* ParserOf(TTokenId id) const { return id < idToParser_.size() ? idToParser_[id] : nullptr; }
  // Every parser that owns token IDs, once each, in ID order.
  const std::vector<TTokenParser*>& MappedParsers() const { return mappedParsers_; }
  int32_t TableCount() const { return static_cast<int32_t>(tables_.size()); }
  TTokenParserTable& Table(int32_t index) const { return *tables_.at(static_cast<size_t>(index)); }
  TParserPackage* CurrentPackage() const { return currentPackage_; }

protected:
  TTokenParseProcesser() = default;

  // The language's constructor creates its parsers and tables here, adds the entries, then
  // calls Compile once.
  template <class Parser, class... Args>
  Parser* AddParser(Args&&... args) {
    auto parser = std::make_unique<Parser>(std::forward<Args>(args)...);
    Parser* raw = parser.get();
    // A class that overrides Reset names its own member here; the others name the base's, whose
    // Reset only clears the counts and needs no virtual call.
    raw->countsOnly_ = std::is_same_v<decltype(&Parser::Reset), void (TTokenParser::*)()>;
    parsers_.push_back(std::move(parser));
    return raw;
  }
  TTokenParserTable* AddTable();
  // Numbers the token IDs from the tables' order and fills the ID maps.
  void Compile();
  // Asks every parser of the current state at every unit, IsEnd at every unit of a claim and
  // resets every parser of a new state, as if no parser named start units or took runs: the
  // reference the fast paths are tested against.
  void PollEveryParser();

private:
  friend class TParserPackage;
  friend class TTokenParser;

  int32_t ParseInto(TRunWriter& writer, const TLineRecord& record, uint32_t nextStartWord, char16_t previousChar);
  TTokenParserTable* NextTable(const TTokenParserTable::TEntry& entry) const;
  void SetTable(TTokenParserTable* table);
  void Feed(char16_t ch);
  // Asks the parsers of the current state that may act at ch, in order, until one answers.
  TCheckResult Poll(char16_t ch, TTokenParserTable::TEntry*& winner);
  void BuildStartMasks(TTokenParserTable& table) const;
  static void ResetParser(TTokenParser& parser) {
    if (parser.countsOnly_)
      parser.ResetCounts();
    else
      parser.Reset();
  }
  void ForgetAsked(const TTokenParser& parser) {
    if (parser.ordinal_ < kAskedBits) askedBits_ &= ~(uint64_t{1} << parser.ordinal_);
  }
  [[gnu::always_inline]] void MarkAsked(TTokenParser& parser) {
    // A bit for the first parsers spares a branch that each token's start and end mispredict.
    if (parser.ordinal_ < kAskedBits) {
      askedBits_ |= uint64_t{1} << parser.ordinal_;
      return;
    }
    ListAsked(parser);
  }
  void ListAsked(TTokenParser& parser);
  // While parsers of the current state count candidates and nothing is claimed: passes the
  // units from text that every such parser takes as its candidate's body and at which no idle
  // parser may start, at most count of them; returns how many.
  int32_t PassCandidateRun(const char16_t* text, int32_t count);
  void FeedEnd();
  void FeedLine(const TLineRecord& record, int32_t from);
  void PassChar(char16_t ch) {
    ++place_.Column;
    place_.PrevChar = ch;
    ++openLength_;
    if (record_ != nullptr) CountIntoFirstRun(1);
  }
  // PassChar for each of the count units from text.
  void PassRun(const char16_t* text, int32_t count) {
    place_.Column += count;
    place_.PrevChar = text[count - 1];
    openLength_ += count;
    if (record_ != nullptr) CountIntoFirstRun(count);
  }
  void CountIntoFirstRun(int32_t count) {
    // Saturated: a longer first run still starts the row's parse at the last unit it can name.
    record_->ContinuedFrom = static_cast<uint16_t>(std::min<int64_t>(int64_t{record_->ContinuedFrom} + count, UINT16_MAX));
  }
  void NoteFirstToken(int64_t length, uint32_t word);
  void Complete(TTokenParser& parser, TTokenParserTable* next);
  void Claim(TTokenParser& parser, TTokenParserTable* next);
  void EndClaim();
  void CloseOpenRun();
  void OpenPlainRun();
  void Settle() { record_ = nullptr; }
  void ReportToken(TTokenParser& parser, int64_t length, uint32_t word);

  std::vector<std::unique_ptr<TTokenParser>> parsers_;
  std::vector<std::unique_ptr<TTokenParserTable>> tables_;
  std::vector<TTokenParser*> idToParser_;
  std::vector<TTokenParser*> mappedParsers_;
  TTokenId tokenIdCount_ = 1;

  // The parsers read it through a pointer of their own, without a call.
  TParsePlace place_;
  TTokenParserTable* current_ = nullptr;
  // Bit i: entry i of the current table is not idle, so it is asked whatever the unit.
  uint64_t busy_ = 0;
  bool pollEveryParser_ = false;
  // The parsers asked anything since they were last reset; the rest need no Reset. Bit i of
  // askedBits_ stands for mapped parser i, the vector for those past the bits.
  static constexpr int32_t kAskedBits = 64;
  uint64_t askedBits_ = 0;
  std::vector<TTokenParser*> asked_;
  TTokenParser* claim_ = nullptr;
  TTokenParserTable* claimNext_ = nullptr;  // the table after the claimed token
  int64_t claimLength_ = 0;
  TTokenCallback callback_;

  // The open run: plain text of the current state, or the claimed token.
  uint32_t openWord_ = 0;
  int64_t openLength_ = 0;
  TRunWriter* writer_ = nullptr;  // only while a line is parsed
  // The record whose first run is still being settled during analysis, else null.
  TLineRecord* record_ = nullptr;

  TParserPackage* currentPackage_ = nullptr;
  // A claim that an analysis resumed: the row it went on from, the token's length then and the
  // characters of the row before. Its completion marks the rows from that row before on, since
  // those above are as the token's earlier completion left them.
  int32_t resumedLine_ = -1;
  int64_t resumedLength_ = 0;
  int32_t resumedPreviousChars_ = 0;
};

// How a package names the processer class it shares: one processer exists per class.
struct TProcesserClass {
  const char* Name;
  std::unique_ptr<TTokenParseProcesser> (*Create)();
};

}  // namespace qm
