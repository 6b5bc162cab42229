// What an editor window holds to tokenize its document: a package shares the one processer of
// its processer class with every other package of that class and keeps its own data for the
// parsers, which it makes current before each use.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "editor/parse/TokenParseProcesser.h"
#include "editor/parse/TokenParser.h"
#include "editor/parse/TokenRun.h"
#include "platform/rtl/Object.h"

namespace qm {

class TParserPackage : public TObject {
public:
  // Shares the processer of processerClass, creating it for the first package of the class.
  explicit TParserPackage(const TProcesserClass& processerClass);
  // Frees this package's data and, with the last package of the class, the processer.
  ~TParserPackage() override;
  // Deleted so the processer's reference count stays exact.
  TParserPackage(const TParserPackage&) = delete;
  TParserPackage& operator=(const TParserPackage&) = delete;

  const TProcesserClass& ProcesserClass() const { return processerClass_; }
  TTokenParseProcesser& Processer() const { return *processer_; }
  // Makes this package's data current in the shared processer.
  void Select();
  // Fills the character attributes of one line from its runs; nothing here.
  virtual void ColorLine(const char16_t* /*text*/, int32_t /*length*/, int32_t /*runCount*/, const TTokenRun* /*runs*/,
                         uint32_t* /*attributes*/) {}

  // This package's data for the parser that owns id (stored at its first ID); null when none.
  TParserData* DataOf(TTokenId id) const;

private:
  const TProcesserClass& processerClass_;
  TTokenParseProcesser* processer_;
  std::vector<std::unique_ptr<TParserData>> data_;  // indexed by token ID
};

// The number of processers alive, one per class with packages.
int32_t SharedProcesserCount();

}  // namespace qm
