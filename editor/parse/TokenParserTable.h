// One tokenizer state: an ordered list of parsers, each with the state to enter after every kind
// of token it recognises.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "editor/parse/TokenParser.h"
#include "editor/parse/TokenRun.h"
#include "platform/rtl/Exception.h"

namespace qm {

QM_DECLARE_EXCEPTION(ETokenParserError, Exception);

class TTokenParserTable {
public:
  struct TEntry {
    TTokenParser* Parser = nullptr;
    int32_t KindCount = 1;
    // One table per kind; null where the table stays current.
    std::vector<TTokenParserTable*> Next;
  };

  TTokenParserTable() = default;
  // Deleted so the processer's table array keeps the only copy.
  TTokenParserTable(const TTokenParserTable&) = delete;
  TTokenParserTable& operator=(const TTokenParserTable&) = delete;

  // Appends a parser that leaves this table current after every kind.
  void Add(TTokenParser* parser);
  // Appends a parser with the table to enter after each kind; at least KindCount tables.
  void Add(TTokenParser* parser, std::initializer_list<TTokenParserTable*> nextTables);

  const std::vector<TEntry>& Entries() const { return entries_; }
  TParseState StateIndex() const { return stateIndex_; }
  // The table after a token of this ID recognised here; this table for IDs it does not list.
  TTokenParserTable* NextAfter(TTokenId id);

private:
  friend class TTokenParseProcesser;

  std::vector<TEntry> entries_;
  TParseState stateIndex_ = 0;
  // Indexed by token ID, filled when the processer compiles its tables.
  std::vector<TTokenParserTable*> nextById_;
  // Per unit slot, the entries (bit i: entry i) whose parser may act there while idle; empty
  // when the table has too many entries for the bits, or a parser stands twice, and every
  // parser is asked.
  std::vector<uint64_t> startMasks_;
  // Per slot of the previous unit, the entries whose parser cannot start after it.
  std::vector<uint64_t> blockMasks_;
  // Per unit slot, the entries whose parser may take the unit in a candidate run.
  std::vector<uint64_t> runMasks_;
  // Per mapped parser of the processer, its first entry here, or -1.
  std::vector<int32_t> entryOf_;
  // Bit i: the processer's mapped parser i stands here.
  uint64_t askedBitsHeld_ = 0;
};

}  // namespace qm
