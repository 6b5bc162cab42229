// Reading UTF-16 in whole units from a source that may deliver any number of bytes.
#include "editor/codes/UTF16TextReadCoverter.h"

#include <utility>

namespace qm {

int32_t TUTF16TextReadCoverter::Read(void* buffer, int32_t count) {
  const int32_t wanted = count & ~1;
  if (wanted <= 0) return 0;
  auto* bytes = static_cast<uint8_t*>(buffer);
  int32_t done = 0;
  if (pendingFlag_) {
    bytes[done++] = pendingByte_;
    pendingFlag_ = false;
  }
  done += ReadSourceFully(bytes + done, wanted - done);
  if (done % 2 != 0 && done < wanted) {
    // The source ended in half a unit: done + 1 <= wanted, so the whole substitution fits.
    NoteSubstitution(SourceBytes() - 1);
    bytes[done - 1] = bigEndian_ ? 0 : '?';
    bytes[done++] = bigEndian_ ? '?' : 0;
  } else if (done % 2 != 0) {
    pendingByte_ = bytes[--done];
    pendingFlag_ = true;
  }
  if (bigEndian_) {
    for (int32_t i = 0; i < done; i += 2) std::swap(bytes[i], bytes[i + 1]);
  }
  return done;
}

bool TUTF16TextReadCoverter::CheckBOM() {
  uint8_t unit[2];
  return Read(unit, 2) == 2 && unit[0] == 0xFF && unit[1] == 0xFE;
}

}  // namespace qm
