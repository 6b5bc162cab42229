// A reader that reads several sources one after another, each for a given number of bytes.
#include "editor/document/MultiStreamReader.h"

#include <algorithm>

namespace qm {

// Queues sources and reads them in the order added; current_ moves forward as each is used up, so
// one Read can span several sources.
void TMultiStreamReader::Add(int64_t count, TReadProc readProc, void* data) {
  const int64_t bytes = std::max<int64_t>(count, 0);
  sources_.push_back(TSource{readProc, data, bytes});
  total_ += bytes;
}

void TMultiStreamReader::Clear() {
  sources_.clear();
  current_ = 0;
  total_ = 0;
}

int32_t TMultiStreamReader::Read(void* buffer, int32_t count) {
  auto* out = static_cast<char*>(buffer);
  int32_t done = 0;
  while (done < count && current_ < sources_.size()) {
    TSource& source = sources_[current_];
    // Fits in 32 bits because count - done bounds it: with count 100, done 30 and remaining 50, it
    // is 50.
    const auto asked = static_cast<int32_t>(std::min<int64_t>(count - done, source.remaining));
    int32_t got = 0;
    // Capping at asked keeps done within count and remaining from going negative.
    if (asked > 0 && source.readProc) got = std::min(source.readProc(source.data, out + done, asked), asked);
    if (got > 0) {
      done += got;
      source.remaining -= got;
    }
    // A short but nonzero read stays on this source, which is asked again for the rest.
    if (got <= 0 || source.remaining == 0) ++current_;
  }
  return done;
}

int32_t TMultiStreamReader::ReadProc(void* data, void* buffer, int32_t count) {
  return static_cast<TMultiStreamReader*>(data)->Read(buffer, count);
}

}  // namespace qm
