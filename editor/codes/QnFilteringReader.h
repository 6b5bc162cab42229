// Decodes bytes that arrive in pieces, as a script's output does, into UTF-16 text in a chosen
// character code. A character split between two pieces is held back until its remaining bytes
// come, so the text is the same however the bytes were cut; Flush gives out what is held when no
// more will come. Bytes invalid in the code decode to the converter's substitution unit.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/codes/CharacterBoundary.h"
#include "editor/codes/TextReadCoverter.h"
#include "editor/document/StreamProcs.h"
#include "foundation/CharCode.h"

namespace qm {

class TQnFilteringReader {
public:
  // Receives each decoded piece: text and its size in bytes (two per UTF-16 unit).
  using TTextEvent = std::function<void(const char16_t* text, int32_t byteCount)>;

  // Bytes taken from the source and decoded at one time: a large output is never held whole.
  static constexpr int32_t kPieceSize = 64 * 1024;

  TQnFilteringReader();
  ~TQnFilteringReader();
  TQnFilteringReader(const TQnFilteringReader&) = delete;
  TQnFilteringReader& operator=(const TQnFilteringReader&) = delete;

  // Code 0 decodes as Shift_JIS. Each change starts decoding afresh.
  void SetCode(TCharCode code);
  TCharCode Code() const { return code_; }
  void SetSource(TReadProc readProc, void* data);
  TTextEvent OnText;

  // Forgets every byte held and the state of the text: the next byte read starts a text.
  void Reset();
  // Whether the text starts with the code's byte-order mark, which is then not shown (UTF-16 and
  // UTF-8 with mark only). Reads from the source as far as it needs; false while too few bytes
  // came to tell.
  bool CheckMark();
  // Takes up to count bytes from the source, or until it is dry, and passes the text of every
  // whole character among them to OnText, piece by piece.
  void Read(int64_t count);
  // Decodes count bytes given in memory as Read does those it takes from the source: for bytes
  // just written to the source, which need not be read back.
  void Feed(const void* bytes, int64_t count);
  // Passes on what is held back, a character cut off by the end of the output, as the
  // substitution unit.
  void Flush();

  // Bytes held back for the next piece.
  size_t HeldBytes() const { return held_.size(); }

private:
  enum class TMark : uint8_t { Unknown, Present, Absent };

  // Creates the converter of the code; on failure every byte decodes on its own.
  void MakeConverter();
  // Decides on the byte-order mark once enough bytes are held; false while it cannot yet.
  bool DecideMark(bool final);
  // Decodes the held bytes up to the last whole character (every byte when final).
  void DecodeHeld(bool final);
  // Decodes bytes that begin in the JIS set designation selects (empty: the initial one).
  void Decode(const std::string& designation, const uint8_t* bytes, size_t size);
  void Deliver(const char16_t* text, size_t units);
  static int32_t ReadSegment(void* self, void* buffer, int32_t count);

  TCharCode code_ = TCharCode::ccSJIS;
  TReadProc readProc_ = nullptr;
  void* readData_ = nullptr;
  std::unique_ptr<TTextReadCoverter> converter_;
  TCharacterBoundary boundary_;
  TMark mark_ = TMark::Unknown;
  std::vector<uint8_t> held_;
  // The bytes the converter reads now: the set to start in, then the segment.
  std::vector<uint8_t> segment_;
  size_t segmentPosition_ = 0;
  std::vector<char16_t> text_;
};

}  // namespace qm
