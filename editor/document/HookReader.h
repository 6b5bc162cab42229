// A reader that shows every piece it reads from its source to a hook.
#pragma once

#include <cstdint>

#include "editor/document/StreamProcs.h"

namespace qm {

class THookReader {
public:
  THookReader(TWriteProc hookProc, void* hookData, TReadProc readProc, void* readData)
      : hookProc_(hookProc), hookData_(hookData), readProc_(readProc), readData_(readData) {}

  // Reads from the source, shows the bytes read to the hook and returns their number.
  int32_t Read(void* buffer, int32_t count);

private:
  TWriteProc hookProc_;
  void* hookData_;
  TReadProc readProc_;
  void* readData_;
};

}  // namespace qm
