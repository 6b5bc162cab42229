// The root of the read converters: each turns bytes pulled from a source reader into UTF-16LE
// bytes on demand, knowing nothing about files.
#pragma once

#include <cstdint>
#include <memory>

#include "editor/codes/Substitutions.h"
#include "editor/document/StreamProcs.h"
#include "platform/rtl/Object.h"

namespace qm {

class TTextReadCoverter : public TObject {
public:
  // readProc(data, buffer, count) places up to count bytes and returns how many; 0 when the source is exhausted.
  TTextReadCoverter(TReadProc readProc, void* data) : readProc_(readProc), data_(data) {}
  // Deleted so that a converter can not be copied: libraries and buffers keep its address.
  TTextReadCoverter(const TTextReadCoverter&) = delete;
  TTextReadCoverter& operator=(const TTextReadCoverter&) = delete;

  // Drops every byte and state carried from earlier reads, for reading the source again from
  // its start. Overrides call it: it starts the tally and the source count again.
  virtual void Reset() {
    substitutions_ = {};
    sourceBytes_ = 0;
  }
  // Places up to count bytes of UTF-16LE at buffer and returns how many (whole units); fewer than
  // asked only when the source is exhausted, 0 at its end.
  virtual int32_t Read(void* buffer, int32_t count) = 0;
  // Reads the first character and tells whether it is the byte-order mark U+FEFF. When it is
  // not, the caller resets the converter and reads the source again from its start.
  virtual bool CheckBOM() { return false; }

  // What the reads since the last Reset decoded to the substitution unit.
  const TSubstitutions& Substitutions() const { return substitutions_; }
  // From the source offset on, a reader that tallies whole blocks reads so finely that it can
  // name the first substitution exactly; it keeps this through Reset.
  virtual void LocateFrom(int64_t /*offset*/) {}

protected:
  // Reads from the source; a result below 0 or above count is held to 0 .. count.
  int32_t ReadSource(void* buffer, int32_t count);
  // Reads until count bytes came or the source is exhausted; returns the bytes placed.
  int32_t ReadSourceFully(void* buffer, int32_t count);
  // Bytes the source delivered since the last Reset.
  int64_t SourceBytes() const { return sourceBytes_; }
  void NoteSubstitution(int64_t sourceOffset, int64_t count = 1) { substitutions_.Note(sourceOffset, count); }
  TSubstitutions& MutableSubstitutions() { return substitutions_; }

private:
  TReadProc readProc_;
  void* data_;
  TSubstitutions substitutions_;
  int64_t sourceBytes_ = 0;
};

// A class reference: the document holds one per code and creates its converter by it.
using TTextReadCoverterClass = std::unique_ptr<TTextReadCoverter> (*)(TReadProc readProc, void* data);

template <class T>
std::unique_ptr<TTextReadCoverter> NewTextReadCoverter(TReadProc readProc, void* data) {
  return std::make_unique<T>(readProc, data);
}

}  // namespace qm
