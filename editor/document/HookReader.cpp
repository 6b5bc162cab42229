// A reader that shows every piece it reads from its source to a hook.
#include "editor/document/HookReader.h"

namespace qm {

int32_t THookReader::Read(void* buffer, int32_t count) {
  const int32_t n = readProc_(readData_, buffer, count);
  hookProc_(hookData_, buffer, n > 0 ? n : 0);
  return n;
}

}  // namespace qm
