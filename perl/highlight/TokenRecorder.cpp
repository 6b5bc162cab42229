// Recorded tokens.
#include "perl/highlight/TokenRecorder.h"

#include "foundation/ArrayList.h"
#include "platform/rtl/Exception.h"

namespace qm {

std::u16string TTokenRecorder::Text() const {
  std::u16string text;
  for (const TRecordedToken& token : tokens_) text += token.Text;
  return text;
}

// Item and Delete both come through here, so a bad index raises before the vector is touched: with
// three tokens, 2 passes and 3 raises.
std::ptrdiff_t TTokenRecorder::CheckedIndex(int32_t index) const {
  if (index < 0 || index >= Count()) throw EListError::Fmt(kListIndexError, index);
  return index;
}

}  // namespace qm
