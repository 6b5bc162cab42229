// The root of the write converters: each turns UTF-16LE bytes into the bytes of its code and
// pushes them into a sink writer, knowing nothing about files.
#pragma once

#include <cstdint>
#include <memory>

#include "editor/codes/Substitutions.h"
#include "editor/document/StreamProcs.h"
#include "platform/rtl/Object.h"

namespace qm {

class TTextWriteCoverter : public TObject {
public:
  // writeProc(data, buffer, count) takes the count bytes at buffer.
  TTextWriteCoverter(TWriteProc writeProc, void* data) : writeProc_(writeProc), data_(data) {}
  // Deleted so that a converter can not be copied: libraries and buffers keep its address.
  TTextWriteCoverter(const TTextWriteCoverter&) = delete;
  TTextWriteCoverter& operator=(const TTextWriteCoverter&) = delete;

  // Hands on everything still held back; called once at the end of the text.
  virtual void Flush() {}
  // Forgets everything held back and starts a new text. Overrides call it: it starts the tally again.
  virtual void Reset() { substitutions_ = {}; }
  // Converts count bytes of UTF-16LE at buffer and returns count. A unit (or a surrogate pair)
  // split between two calls is joined.
  virtual int32_t Write(const void* buffer, int32_t count) = 0;
  // Writes the byte-order mark of the code; false for a code without one.
  virtual bool WriteBOM() { return false; }

  // The characters written since the last Reset that the code could not hold; First counts the
  // UTF-16 units given to Write before the first of them.
  const TSubstitutions& Substitutions() const { return substitutions_; }

protected:
  void WriteSink(const void* buffer, int32_t count) {
    if (count > 0) writeProc_(data_, buffer, count);
  }

  void NoteSubstitution(int64_t unitIndex, int64_t count = 1) { substitutions_.Note(unitIndex, count); }

private:
  TWriteProc writeProc_;
  void* data_;
  TSubstitutions substitutions_;
};

// A class reference: the document holds one per code and creates its converter by it.
using TTextWriteCoverterClass = std::unique_ptr<TTextWriteCoverter> (*)(TWriteProc writeProc, void* data);

template <class T>
std::unique_ptr<TTextWriteCoverter> NewTextWriteCoverter(TWriteProc writeProc, void* data) {
  return std::make_unique<T>(writeProc, data);
}

}  // namespace qm
