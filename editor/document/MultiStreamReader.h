// A reader that reads several sources one after another, each for a given number of bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "editor/document/StreamProcs.h"

namespace qm {

class TMultiStreamReader {
public:
  TMultiStreamReader() = default;
  // Deleted so the read position in the sources is never shared.
  TMultiStreamReader(const TMultiStreamReader&) = delete;
  TMultiStreamReader& operator=(const TMultiStreamReader&) = delete;

  // Appends a source that is read for count bytes.
  void Add(int64_t count, TReadProc readProc, void* data);
  void Clear();
  // Returns the bytes read, 0 when every source is used up. A source that delivers nothing
  // before its count is reached counts as used up.
  int32_t Read(void* buffer, int32_t count);

  int64_t Total() const { return total_; }

  // Lets the reader itself be a source: data is the TMultiStreamReader.
  static int32_t ReadProc(void* data, void* buffer, int32_t count);

private:
  struct TSource {
    TReadProc readProc;
    void* data;
    int64_t remaining;
  };

  std::vector<TSource> sources_;
  size_t current_ = 0;
  int64_t total_ = 0;
};

}  // namespace qm
