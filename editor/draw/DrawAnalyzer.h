// Draw analyzers: classify the characters of a row into the kinds of the draw attribute word
// before the row is painted.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/control/KernelDrawers.h"
#include "editor/document/MOXDef.h"
#include "editor/draw/DrawAttribute.h"
#include "platform/rtl/Exception.h"

namespace qm {

QM_DECLARE_EXCEPTION(EDrawAnalyzerError, Exception);

class TDrawAnalyzer : public TKernelDrawAnalyzer {
public:
  // Keeps room for rows of `units` characters and their line end.
  void SetMaxSize(int32_t units) override { SetCapacity(units); }
  // Keeps n + 1 entries (none for n below 0).
  void SetCapacity(int32_t n);

  // Fills one word per character, plus one for a line end (endKind 1-5). Raises
  // EDrawAnalyzerError for a negative count, missing text or an unknown end kind; a row longer
  // than the capacity gets the room it needs.
  virtual void Analyze(const char16_t* text, int32_t count, TLineEndKind endKind) = 0;

  int32_t Count() const { return count_; }
  int32_t Capacity() const { return static_cast<int32_t>(attributes_.size()); }
  uint32_t* Attributes() { return attributes_.data(); }
  const uint32_t* Attributes() const { return attributes_.data(); }

protected:
  // Checks the arguments and sets Count; false when there is nothing to classify.
  bool Prepare(const char16_t* text, int32_t count, TLineEndKind endKind);

  std::vector<uint32_t> attributes_;
  int32_t count_ = 0;
};

class TDrawAnalyzerStd : public TDrawAnalyzer {
public:
  void Analyze(const char16_t* text, int32_t count, TLineEndKind endKind) override;
};

}  // namespace qm
