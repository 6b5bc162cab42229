// Guesses the character code of a run of bytes: one pass feeds each chunk to the recognisers of
// the seven codes (UTF-16 and UTF-8 each judge both of their forms), then a fixed order of
// preference decides among the codes that saw no fault.
#pragma once

#include <cstdint>

#include "editor/document/ChCodeDef.h"
#include "platform/rtl/Object.h"

namespace qm {

class TCharCodeAnalyzer : public TObject {
public:
  // Places up to count bytes at buffer and returns how many it placed; 0 when the source is dry.
  using TReadProc = int32_t (*)(void* data, void* buffer, int32_t count);

  TCharCodeAnalyzer() = default;

  // Reads size bytes through readProc and stores the guess in CharCode. A source that delivers
  // fewer bytes than asked ends the analysis there, so a file that shrank is judged by what it held.
  virtual void Analyze(int64_t size, TReadProc readProc, void* data);
  // Analyzes size bytes at buffer.
  void AnalyzeBuffer(const void* buffer, int64_t size);

  // Bit n allows code n.
  TCharCodeSet Candidates = 255;
  TCharCode CharCode = TCharCode::ccUnknown;

protected:
  // Where AnalyzeBuffer's reader takes its next bytes from.
  const uint8_t* ReadPtr = nullptr;

private:
  static int32_t ReadFromBuffer(void* data, void* buffer, int32_t count);
};

}  // namespace qm
