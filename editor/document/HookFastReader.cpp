// A reader that hands every piece it reads from its source to a hook and answers with the
// hook's result.
#include "editor/document/HookFastReader.h"

namespace qm {

int32_t THookFastReader::Read(void* buffer, int32_t count) {
  const int32_t n = readProc_(readData_, buffer, count);
  // Only the bytes the source delivered are valid; the rest of the buffer is left over.
  return hookProc_(hookData_, buffer, n > 0 ? n : 0);
}

}  // namespace qm
