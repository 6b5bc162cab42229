// Copies a run of bytes from a read callback to a write callback in 4096-byte pieces.
#include "editor/document/TransferData.h"

#include <algorithm>

namespace qm {

int64_t TransferData(int64_t count, TWriteProc writeProc, void* writeData, TReadProc readProc, void* readData) {
  char chunk[kTransferChunk];
  int64_t moved = 0;
  while (moved < count) {
    const auto asked = static_cast<int32_t>(std::min<int64_t>(count - moved, kTransferChunk));
    // A reader that claims more than it was asked for is held to the buffer it was given.
    const int32_t got = std::min(readProc(readData, chunk, asked), asked);
    if (got <= 0) break;
    writeProc(writeData, chunk, got);
    moved += got;
  }
  return moved;
}

}  // namespace qm
