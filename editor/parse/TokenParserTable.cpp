// One tokenizer state: an ordered list of parsers with the states that follow their tokens.
#include "editor/parse/TokenParserTable.h"

namespace qm {

// Builds a tokenizer state's parser entries and answers which state follows a token. Both Adds
// append, so the order of calls is the order of the entries, while NextAfter reads only the index
// by token ID, which is empty until the processer compiles its tables.
void TTokenParserTable::Add(TTokenParser* parser) {
  if (parser == nullptr) throw ETokenParserError("TTokenParserTable.Add: no parser");
  const int32_t kinds = parser->KindCount();
  if (kinds < 1) throw ETokenParserError::Fmt("TTokenParserTable.Add: KindCount=%d", kinds);
  entries_.push_back(TEntry{parser, kinds, std::vector<TTokenParserTable*>(static_cast<size_t>(kinds), nullptr)});
}

void TTokenParserTable::Add(TTokenParser* parser, std::initializer_list<TTokenParserTable*> nextTables) {
  Add(parser);
  TEntry& entry = entries_.back();
  if (nextTables.size() < static_cast<size_t>(entry.KindCount))
    throw ETokenParserError::Fmt("TTokenParserTable.Add: %d next tables for %d kinds", static_cast<int>(nextTables.size()),
                                 entry.KindCount);
  auto it = nextTables.begin();
  // Exactly KindCount tables are taken: with two kinds and three tables, the third is ignored.
  for (auto& next : entry.Next) next = *it++;
}

TTokenParserTable* TTokenParserTable::NextAfter(TTokenId id) {
  if (id < nextById_.size() && nextById_[id] != nullptr) return nextById_[id];
  return this;
}

}  // namespace qm
