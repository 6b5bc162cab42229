// A reader that hands every piece it reads from its source to a hook and answers with the
// hook's result.
#pragma once

#include <cstdint>

#include "editor/document/StreamProcs.h"

namespace qm {

class THookFastReader {
public:
  THookFastReader(TWriteProc hookProc, void* hookData, TReadProc readProc, void* readData)
      : hookProc_(hookProc), hookData_(hookData), readProc_(readProc), readData_(readData) {}

  // Reads from the source and returns what the hook answers for the bytes read.
  int32_t Read(void* buffer, int32_t count);

private:
  TWriteProc hookProc_;
  void* hookData_;
  TReadProc readProc_;
  void* readData_;
};

}  // namespace qm
