// The token-parse processer: recognition of one character at a time, the words stored per line
// during analysis, and the runs of one line when it is parsed from those words.
#include "editor/parse/TokenParseProcesser.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "editor/parse/RunWriter.h"

namespace qm {

namespace {

// An empty token hands its character on to the next state, which may recognise another empty
// token; tables that cycle that way would examine one character for ever, so after this many
// examinations it is taken as plain text.
constexpr int kMaxExaminations = 64;

// Tables of more entries than the bits of a start mask ask every parser.
constexpr size_t kMaxMaskedEntries = 64;

// The most units one candidate run looks ahead: a parser that takes no run makes the others'
// look-ahead wasted, so it stays short however long the line.
constexpr int32_t kMaxCandidateRun = 64;

int32_t EndCharCount(TLineEndKind kind) { return kind < kLineEndKindCount ? kLineEndChars[kind] : 0; }

char16_t CharAt(const TLineRecord& record, int32_t index) {
  if (index < record.Length) return record.Text[index];
  return kLineEndText[record.EndKind][index - record.Length];
}

void RequireText(const TLineRecord& record, const char* operation) {
  if (record.Length > 0 && record.Text == nullptr)
    throw ETokenParserError::Fmt("TTokenParseProcesser.%s: the line's text is not resident", operation);
}

uint16_t Saturated16(int64_t value) {
  return static_cast<uint16_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<uint16_t>::max()));
}

// A kind outside the parser's range counts as its first.
int32_t CheckedKind(const TTokenParser& parser, int32_t kindCount) {
  return parser.Kind() >= 0 && parser.Kind() < kindCount ? parser.Kind() : 0;
}

TTokenId IdOf(const TTokenParser& parser) {
  return static_cast<TTokenId>(parser.IdBase() + CheckedKind(parser, parser.CompiledKindCount()));
}

}  // namespace

TTokenParseProcesser::~TTokenParseProcesser() = default;

void TTokenParseProcesser::ListAsked(TTokenParser& parser) {
  if (parser.asked_) return;
  parser.asked_ = true;
  asked_.push_back(&parser);
}

// Defined first, so that every use in this file inlines them.
inline void TTokenParseProcesser::CloseOpenRun() {
  if (writer_ != nullptr && openLength_ > 0) writer_->Push(TTokenRun{openWord_, static_cast<int32_t>(openLength_)});
  openLength_ = 0;
}

inline void TTokenParseProcesser::OpenPlainRun() {
  openWord_ = MakeRunWord(current_->stateIndex_, 0);
  openLength_ = 0;
}

TTokenParserTable* TTokenParseProcesser::AddTable() {
  tables_.push_back(std::make_unique<TTokenParserTable>());
  return tables_.back().get();
}

void TTokenParseProcesser::Compile() {
  if (tables_.empty()) throw ETokenParserError("TTokenParseProcesser.Compile: no tables");
  if (tables_.size() > std::numeric_limits<TParseState>::max())
    throw ETokenParserError::Fmt("TTokenParseProcesser.Compile: %d tables", TableCount());
  for (auto& table : tables_)
    for (auto& entry : table->entries_) entry.Parser->idBase_ = 0;

  // A parser listed in several tables keeps the ID range of its first appearance.
  int32_t nextId = 1;
  for (size_t i = 0; i < tables_.size(); ++i) {
    tables_[i]->stateIndex_ = static_cast<TParseState>(i);
    for (auto& entry : tables_[i]->entries_) {
      if (entry.Parser->idBase_ != 0) continue;
      if (nextId + entry.KindCount > kTokenIdMask + 1)
        throw ETokenParserError::Fmt("TTokenParseProcesser.Compile: more than %d token IDs", kTokenIdMask);
      entry.Parser->idBase_ = static_cast<TTokenId>(nextId);
      entry.Parser->kindCount_ = entry.KindCount;
      nextId += entry.KindCount;
    }
  }

  tokenIdCount_ = static_cast<TTokenId>(nextId);
  idToParser_.assign(static_cast<size_t>(nextId), nullptr);
  for (auto& table : tables_) {
    table->nextById_.assign(static_cast<size_t>(nextId), nullptr);
    for (auto& entry : table->entries_) {
      for (int32_t kind = 0; kind < entry.KindCount; ++kind) {
        const size_t id = entry.Parser->idBase_ + static_cast<size_t>(kind);
        if (idToParser_[id] == nullptr) idToParser_[id] = entry.Parser;
        // The first entry of a parser is the one asked, so its tables count.
        if (table->nextById_[id] == nullptr) table->nextById_[id] = entry.Next[kind] != nullptr ? entry.Next[kind] : table.get();
      }
    }
  }
  mappedParsers_.clear();
  for (size_t id = 1; id < idToParser_.size(); ++id) {
    TTokenParser* parser = idToParser_[id];
    if (parser->idBase_ != id) continue;
    parser->processer_ = this;
    parser->place_ = &place_;
    parser->Reset();
    parser->ordinal_ = static_cast<int32_t>(mappedParsers_.size());
    parser->asked_ = false;
    mappedParsers_.push_back(parser);
  }
  asked_.clear();
  asked_.reserve(mappedParsers_.size());
  askedBits_ = 0;
  for (auto& table : tables_) {
    table->entryOf_.assign(mappedParsers_.size(), -1);
    table->askedBitsHeld_ = 0;
    for (size_t i = table->entries_.size(); i-- > 0;) {
      const int32_t ordinal = table->entries_[i].Parser->ordinal_;
      table->entryOf_[static_cast<size_t>(ordinal)] = static_cast<int32_t>(i);
      if (ordinal < kAskedBits) table->askedBitsHeld_ |= uint64_t{1} << ordinal;
    }
    BuildStartMasks(*table);
  }
  current_ = tables_.front().get();
  busy_ = 0;
  OpenPlainRun();
}

void TTokenParseProcesser::BuildStartMasks(TTokenParserTable& table) const {
  table.startMasks_.clear();
  if (pollEveryParser_ || table.entries_.size() > kMaxMaskedEntries) return;
  // busy_ has one bit per parser, so a parser listed twice is asked at every unit.
  for (size_t i = 0; i < table.entries_.size(); ++i)
    if (table.entryOf_[static_cast<size_t>(table.entries_[i].Parser->ordinal_)] != static_cast<int32_t>(i)) return;
  table.startMasks_.assign(TUnitSet::kSlotCount, 0);
  table.blockMasks_.assign(TUnitSet::kSlotCount, 0);
  table.runMasks_.assign(TUnitSet::kSlotCount, 0);
  for (size_t i = 0; i < table.entries_.size(); ++i) {
    TUnitSet units;
    TUnitSet blockers;
    TUnitSet runUnits;
    table.entries_[i].Parser->AddStartUnits(units);
    table.entries_[i].Parser->AddStartBlockers(blockers);
    table.entries_[i].Parser->AddRunUnits(runUnits);
    for (size_t slot = 0; slot < TUnitSet::kSlotCount; ++slot) {
      if (units.Has(slot)) table.startMasks_[slot] |= uint64_t{1} << i;
      if (blockers.Has(slot)) table.blockMasks_[slot] |= uint64_t{1} << i;
      if (runUnits.Has(slot)) table.runMasks_[slot] |= uint64_t{1} << i;
    }
  }
}

void TTokenParseProcesser::PollEveryParser() {
  pollEveryParser_ = true;
  for (auto& table : tables_) BuildStartMasks(*table);
}

void TTokenParseProcesser::BeginParse(int32_t lineIndex, uint32_t startWord) {
  place_.PrevChar = 0;
  place_.Line = lineIndex;
  place_.Column = 0;
  claim_ = nullptr;
  record_ = nullptr;
  resumedLine_ = -1;
  const TParseState state = RunState(startWord);
  SetTable(tables_[state < tables_.size() ? state : 0].get());
  OpenPlainRun();
}

bool TTokenParseProcesser::SaveResumePoint(TResumePoint& point) const {
  if (claim_ == nullptr || record_ != nullptr || writer_ != nullptr) return false;
  if (int64_t{place_.Line} < int64_t{claim_->startLine_} + 2) return false;
  if (!claim_->SaveClaim(point.State)) return false;
  point.Line = place_.Line;
  point.Claim = claim_;
  point.Table = current_;
  point.Next = claimNext_;
  point.OpenWord = openWord_;
  point.PrevChar = place_.PrevChar;
  point.Kind = claim_->kind_;
  point.StartLine = claim_->startLine_;
  point.StartColumn = claim_->startColumn_;
  point.Skip = claim_->skip_;
  point.Watching = claim_->watching_;
  point.ClaimLength = claimLength_;
  point.ParserLength = claim_->length_;
  return true;
}

void TTokenParseProcesser::Resume(const TResumePoint& point) {
  BeginParse(point.Line, uint32_t{point.Table->stateIndex_} << 16);
  SetTable(point.Table);
  TTokenParser& parser = *point.Claim;
  MarkAsked(parser);
  parser.kind_ = point.Kind;
  parser.startLine_ = point.StartLine;
  parser.startColumn_ = point.StartColumn;
  parser.skip_ = point.Skip;
  parser.length_ = point.ParserLength;
  parser.watching_ = point.Watching;
  parser.RestoreClaim(point.State);
  place_.PrevChar = point.PrevChar;
  claim_ = &parser;
  claimNext_ = point.Next;
  claimLength_ = point.ClaimLength;
  openWord_ = point.OpenWord;
  openLength_ = point.ClaimLength;
  resumedLine_ = point.Line;
  resumedLength_ = point.ClaimLength;
  resumedPreviousChars_ = point.PreviousRowChars;
}

void TTokenParseProcesser::ReportOpenClaim() {
  if (claim_ == nullptr) return;
  ReportToken(*claim_, claimLength_, MakeRunWord(RunState(openWord_), IdOf(*claim_)));
}

void TTokenParseProcesser::AnalyzeLine(TLineRecord& record) {
  RequireText(record, "AnalyzeLine");
  place_.Column = 0;
  record.StartState = current_->stateIndex_;
  record.TokenWord = claim_ != nullptr ? static_cast<uint16_t>(IdOf(*claim_) | kContinuedTokenBit) : 0;
  record.ContinuedFrom = 0;
  record.ContinuedTo = 0;
  record_ = &record;
  FeedLine(record, 0);
  record_ = nullptr;
  ++place_.Line;
}

int32_t TTokenParseProcesser::ParseLine(const TLineRecord& record, uint32_t nextStartWord, TTokenRun* runs,
                                        int32_t capacity, char16_t previousChar) {
  RequireText(record, "ParseLine");
  TRunWriter writer(runs, capacity);
  writer_ = &writer;
  record_ = nullptr;
  claim_ = nullptr;
  int32_t count = 0;
  try {
    count = ParseInto(writer, record, nextStartWord, previousChar);
  } catch (...) {
    writer_ = nullptr;  // the writer lives on this frame
    claim_ = nullptr;
    throw;
  }
  writer_ = nullptr;
  claim_ = nullptr;
  return count;
}

int32_t TTokenParseProcesser::ParseInto(TRunWriter& writer, const TLineRecord& record, uint32_t nextStartWord,
                                        char16_t previousChar) {
  const int32_t full = record.Length + EndCharCount(record.EndKind);
  const int32_t from = std::min<int32_t>(record.ContinuedFrom, full);
  const TParseState state = record.StartState < tables_.size() ? record.StartState : 0;
  const TTokenId firstId = record.TokenWord & kTokenIdMask;
  const bool firstIsToken = from > 0 && ParserOf(firstId) != nullptr;

  TTokenParserTable* table = tables_[state].get();
  if (ParserOf(firstId) != nullptr) table = table->NextAfter(firstId);
  SetTable(table);
  OpenPlainRun();
  place_.Column = from;
  place_.PrevChar = from > 0 ? CharAt(record, from - 1) : previousChar;
  if (firstIsToken) {
    writer.Push(TTokenRun{MakeRunWord(state, firstId), from});
  } else if (from > 0) {
    // Plain text before the line's first token, all in the start state.
    openWord_ = MakeRunWord(state, 0);
    openLength_ = from;
  }

  FeedLine(record, from);
  if (openLength_ > 0 || writer.Count() == 0) writer.Push(TTokenRun{openWord_, static_cast<int32_t>(openLength_)});
  openLength_ = 0;

  if (record.ContinuedTo != 0 && StartsInsideToken(nextStartWord))
    writer.ReplaceTail(std::min<int32_t>(record.ContinuedTo, full), nextStartWord & ~uint32_t{kContinuedTokenBit});
  return writer.Count();
}

uint32_t TTokenParseProcesser::CurrentWord() const {
  const TTokenId claimed = claim_ != nullptr ? static_cast<TTokenId>(IdOf(*claim_) | kContinuedTokenBit) : 0;
  return uint32_t{current_->stateIndex_} << 16 | claimed;
}

void TTokenParseProcesser::SetTable(TTokenParserTable* table) {
  current_ = table;
  busy_ = 0;
  if (pollEveryParser_) {
    for (auto& entry : table->entries_) entry.Parser->Reset();
    return;
  }
  // A parser not asked since its last Reset is as Reset leaves it, and idle; of the parsers
  // asked, those of the new state are reset and the others wait for a state that holds them.
  const uint64_t reset = askedBits_ & table->askedBitsHeld_;
  askedBits_ &= ~reset;
  for (uint64_t bits = reset; bits != 0; bits &= bits - 1) {
    const int ordinal = std::countr_zero(bits);
    TTokenParser& parser = *mappedParsers_[static_cast<size_t>(ordinal)];
    ResetParser(parser);
    if (parser.Idle()) continue;  // as Reset leaves nearly every parser
    const int32_t entry = table->entryOf_[static_cast<size_t>(ordinal)];
    if (entry < static_cast<int32_t>(kMaxMaskedEntries)) busy_ |= uint64_t{1} << entry;
  }
  for (size_t k = 0; k < asked_.size();) {
    TTokenParser& parser = *asked_[k];
    const int32_t entry = table->entryOf_[static_cast<size_t>(parser.ordinal_)];
    if (entry < 0) {
      ++k;
      continue;
    }
    ResetParser(parser);
    parser.asked_ = false;
    asked_[k] = asked_.back();
    asked_.pop_back();
    if (entry < static_cast<int32_t>(kMaxMaskedEntries) && !parser.Idle()) busy_ |= uint64_t{1} << entry;
  }
}

// The first token met in a line under analysis, of length units up to the current one: the
// line's parse starts inside it when it began on a line before, at it when it is the line's
// first run, else after the plain text before it.
inline void TTokenParseProcesser::NoteFirstToken(int64_t length, uint32_t word) {
  if (length > place_.Column) {
    record_->ContinuedFrom = Saturated16(place_.Column);
    record_->TokenWord = static_cast<uint16_t>(RunTokenId(word) | kContinuedTokenBit);
  } else if (length == place_.Column) {
    record_->ContinuedFrom = Saturated16(length);
    record_->TokenWord = RunTokenId(word);
  } else {
    // The plain text before the token; parsing resumes where the token starts.
    record_->ContinuedFrom = Saturated16(place_.Column - length);
  }
}

// Inlined into Feed, which completes most tokens.
[[gnu::always_inline]] inline void TTokenParseProcesser::Complete(TTokenParser& parser, TTokenParserTable* next) {
  const int64_t length = std::clamp<int64_t>(parser.length_, 0, openLength_);
  const uint32_t word = MakeRunWord(current_->stateIndex_, IdOf(parser));
  if (record_ != nullptr) {
    if (place_.Column == 0 && length == 0) {
      // An empty token at the line start is the line's first run: parsing the line takes the
      // state after it, while StartState stays the state an edited line is analysed from.
      record_->TokenWord = RunTokenId(word);
      Settle();
    } else if (place_.Column == 0) {
      // The token ended with the line before, which only this character told: the line begins
      // where that token ends, so the line before shows it when parsed alone.
      record_->TokenWord = static_cast<uint16_t>(RunTokenId(word) | kContinuedTokenBit);
      Settle();
    } else {
      NoteFirstToken(length, word);
      Settle();
    }
  }
  if (length == 0 && next->stateIndex_ == current_->stateIndex_) {
    SetTable(next);  // an empty token that leaves the state as it is does not cut the plain run
    return;
  }
  openLength_ -= length;
  CloseOpenRun();
  if (writer_ != nullptr && length > 0) writer_->Push(TTokenRun{word, static_cast<int32_t>(length)});
  if (length > place_.Column) ReportToken(parser, length, word);
  SetTable(next);
  OpenPlainRun();
}

inline TTokenParserTable* TTokenParseProcesser::NextTable(const TTokenParserTable::TEntry& entry) const {
  TTokenParserTable* next = entry.Next[static_cast<size_t>(CheckedKind(*entry.Parser, entry.KindCount))];
  return next != nullptr ? next : current_;
}

// Inlined into Feed, its one caller, which spares a call at most characters of a token.
[[gnu::always_inline]] inline TCheckResult TTokenParseProcesser::Poll(char16_t ch, TTokenParserTable::TEntry*& winner) {
  std::vector<TTokenParserTable::TEntry>& entries = current_->entries_;
  if (current_->startMasks_.empty()) {
    for (auto& entry : entries) {
      MarkAsked(*entry.Parser);
      const TCheckResult answer = entry.Parser->Check(ch);
      if (answer == TCheckResult::None) continue;
      winner = &entry;
      return answer;
    }
    return TCheckResult::None;
  }
  // Idle parsers outside their start units would answer None and change nothing.
  const uint64_t starting =
      current_->startMasks_[TUnitSet::SlotOf(ch)] & ~current_->blockMasks_[TUnitSet::SlotOf(place_.PrevChar)];
  for (uint64_t asked = starting | busy_; asked != 0; asked &= asked - 1) {
    const int index = std::countr_zero(asked);
    TTokenParserTable::TEntry& entry = entries[static_cast<size_t>(index)];
    TTokenParser& parser = *entry.Parser;
    const TCheckResult answer = parser.Check(ch);
    if (answer != TCheckResult::None) {
      MarkAsked(parser);
      winner = &entry;
      return answer;  // the state is set anew after a winner, which makes busy_ exact again
    }
    const uint64_t bit = uint64_t{1} << index;
    if (!parser.Idle()) {
      busy_ |= bit;
      MarkAsked(parser);
    } else {
      busy_ &= ~bit;
      // Left as Reset would leave it (a candidate given up, the common case), it needs no Reset.
      if (parser.AtRest())
        ForgetAsked(parser);
      else
        MarkAsked(parser);
    }
  }
  return TCheckResult::None;
}

// Inlined into FeedLine, its one caller, which feeds most units that start or end a token.
[[gnu::always_inline]] inline void TTokenParseProcesser::Feed(char16_t ch) {
  for (int examination = 0; examination < kMaxExaminations; ++examination) {
    if (claim_ != nullptr) {
      if (!claim_->IsEnd(ch)) {
        ++claim_->length_;
        ++claimLength_;
        PassChar(ch);
        return;
      }
      EndClaim();
      continue;
    }
    TTokenParserTable::TEntry* winner = nullptr;
    const TCheckResult answer = Poll(ch, winner);
    if (winner == nullptr) break;
    TTokenParserTable* next = NextTable(*winner);
    if (answer == TCheckResult::Complete)
      Complete(*winner->Parser, next);
    else
      Claim(*winner->Parser, next);
  }
  if (claim_ != nullptr) {
    ++claim_->length_;
    ++claimLength_;
  }
  PassChar(ch);
}

// Inlined into FeedLine, its one caller.
[[gnu::always_inline]] inline int32_t TTokenParseProcesser::PassCandidateRun(const char16_t* text, int32_t count) {
  std::vector<TTokenParserTable::TEntry>& entries = current_->entries_;
  int32_t run = std::min(count, kMaxCandidateRun);
  for (uint64_t busy = busy_; busy != 0 && run > 0; busy &= busy - 1)
    run = std::min(run, entries[static_cast<size_t>(std::countr_zero(busy))].Parser->CandidateRun(text, run));
  if (run <= 0) return 0;
  // An idle parser that may act at a unit of the run ends the run before it.
  const uint64_t* starts = current_->startMasks_.data();
  const uint64_t* blocks = current_->blockMasks_.data();
  const uint64_t idle = ~busy_;
  char16_t previous = place_.PrevChar;
  int32_t end = 0;
  for (; end < run; previous = text[end++])
    if ((starts[TUnitSet::SlotOf(text[end])] & ~blocks[TUnitSet::SlotOf(previous)] & idle) != 0) break;
  if (end == 0) return 0;
  for (uint64_t busy = busy_; busy != 0; busy &= busy - 1)
    entries[static_cast<size_t>(std::countr_zero(busy))].Parser->CountRun(text, end);
  PassRun(text, end);
  return end;
}

void TTokenParseProcesser::FeedEnd() {
  if (claim_ != nullptr) {  // the token ends with the document
    EndClaim();
    return;
  }
  for (auto& entry : current_->entries_) {
    MarkAsked(*entry.Parser);
    if (entry.Parser->CheckEnd() == TCheckResult::None) continue;
    Complete(*entry.Parser, NextTable(entry));
    return;
  }
}

void TTokenParseProcesser::FeedLine(const TLineRecord& record, int32_t from) {
  const int32_t length = record.Length;
  const char16_t* text = record.Text;
  int32_t i = from;
  while (i < length) {
    if (claim_ != nullptr) {
      const int32_t taken = pollEveryParser_ ? 0 : claim_->TakeRun(text + i, length - i);
      if (taken > 0) {
        claim_->length_ += taken;
        claimLength_ += taken;
        PassRun(text + i, taken);
        i += taken;
        continue;
      }
    } else if (busy_ == 0 && !current_->startMasks_.empty()) {
      // Units at which no parser of the state may act are plain text of the state.
      const uint64_t* starts = current_->startMasks_.data();
      const uint64_t* blocks = current_->blockMasks_.data();
      char16_t previous = place_.PrevChar;
      int32_t end = i;
      for (; end < length; previous = text[end++])
        if ((starts[TUnitSet::SlotOf(text[end])] & ~blocks[TUnitSet::SlotOf(previous)]) != 0) break;
      if (end > i) {
        PassRun(text + i, end - i);
        i = end;
        continue;
      }
    } else if (!pollEveryParser_ && !current_->startMasks_.empty() &&
               (busy_ & ~current_->runMasks_[TUnitSet::SlotOf(text[i])]) == 0) {
      // Every parser under way may take the unit as its candidate's body.
      const int32_t passed = PassCandidateRun(text + i, length - i);
      if (passed > 0) {
        i += passed;
        continue;
      }
    }
    Feed(text[i++]);
  }
  if (record.EndKind == kEndOfDocument) {
    if (from < length || from == 0) FeedEnd();
    return;
  }
  const int32_t endChars = EndCharCount(record.EndKind);
  for (int32_t i = std::max(from - length, 0); i < endChars; ++i) Feed(kLineEndText[record.EndKind][i]);
}

void TTokenParseProcesser::Claim(TTokenParser& parser, TTokenParserTable* next) {
  const int64_t length = std::clamp<int64_t>(parser.length_, 0, openLength_);
  const uint32_t word = MakeRunWord(current_->stateIndex_, IdOf(parser));
  if (record_ != nullptr) {
    // A claim that is the line's first run keeps counting into ContinuedFrom until it ends.
    NoteFirstToken(length, word);
    if (length < place_.Column) Settle();
  }
  openLength_ -= length;
  CloseOpenRun();
  openWord_ = word;
  openLength_ = length;
  claim_ = &parser;
  claimNext_ = next;
  claimLength_ = length;
}

void TTokenParseProcesser::EndClaim() {
  TTokenParser& parser = *claim_;
  // The kind may have changed while the token was read.
  const uint32_t word = MakeRunWord(RunState(openWord_), IdOf(parser));
  openWord_ = word;
  if (record_ != nullptr) {
    if ((record_->TokenWord & kTokenIdMask) != 0)
      record_->TokenWord = static_cast<uint16_t>((record_->TokenWord & kContinuedTokenBit) | RunTokenId(word));
    Settle();
  }
  CloseOpenRun();
  if (claimLength_ > place_.Column) ReportToken(parser, claimLength_, word);
  claim_ = nullptr;
  resumedLine_ = -1;
  SetTable(claimNext_);
  OpenPlainRun();
}

void TTokenParseProcesser::ReportToken(TTokenParser& parser, int64_t length, uint32_t word) {
  if (writer_ != nullptr || !callback_) return;  // parsing a line for display stores nothing
  if (resumedLine_ >= 0 && &parser == claim_) {
    // From the row before the resumed one, which the token covers whole: marking it again
    // changes nothing, and the rows above keep what the token's earlier completion wrote.
    const int64_t rest = length - resumedLength_ + resumedPreviousChars_;
    callback_(resumedLine_ - 1, 0, 0, static_cast<int32_t>(std::min<int64_t>(rest, std::numeric_limits<int32_t>::max())),
              word);
    return;
  }
  callback_(parser.startLine_, parser.startColumn_, parser.skip_,
            static_cast<int32_t>(std::min<int64_t>(length, std::numeric_limits<int32_t>::max())), word);
}

}  // namespace qm
