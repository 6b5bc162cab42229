// Copies a run of bytes from a read callback to a write callback in 4096-byte pieces.
#pragma once

#include <cstdint>

#include "editor/document/StreamProcs.h"

namespace qm {

inline constexpr int32_t kTransferChunk = 4096;

// Moves up to count bytes; stops early when the reader delivers nothing. Only bytes actually
// read are written. Returns the number of bytes moved.
int64_t TransferData(int64_t count, TWriteProc writeProc, void* writeData, TReadProc readProc, void* readData);

}  // namespace qm
