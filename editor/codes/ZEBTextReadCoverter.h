// Read converters that drive a converter library: Shift_JIS, JIS and EUC-JP to UTF-16LE.
#pragma once

#include <exception>
#include <filesystem>
#include <vector>

#include "editor/codes/ConverterLibrary.h"
#include "editor/codes/JisByteFollower.h"
#include "editor/codes/TextReadCoverter.h"

namespace qm {

class TZEBTextReadCoverter : public TTextReadCoverter {
public:
  // Loads dllName (a bare name from the program's library folder); raises ETextCoverterError
  // "Fail to load ..." when it cannot be loaded or bound.
  TZEBTextReadCoverter(TReadProc readProc, void* data, std::filesystem::path dllName);

  // A new conversion record, and an empty staging buffer.
  void Reset() override;
  // Goes on while the library reads input, even through blocks that give no output (an escape
  // sequence, a lead byte carried to the next block). When the source is dry the library ends
  // the text, so that a character cut off by the end comes out as the substitution unit. An
  // error of the source is raised here, after the library call has returned.
  int32_t Read(void* buffer, int32_t count) override;
  // Hands the library one byte at a time from offset on: its output then shows which byte it
  // substituted.
  void LocateFrom(int64_t offset) override { locateFrom_ = offset; }

  const std::filesystem::path& DLLName() const { return dllName_; }

protected:
  // The library writes its substitution unit, "?", for what it cannot decode; the tally is the
  // question marks it wrote less those of the text. Counts the bytes that are a "?" of the text,
  // and notes other bytes it cannot read faithfully. Shift_JIS and EUC-JP never use 0x3F inside
  // a character.
  virtual int64_t CountTextQuestionMarks(const uint8_t* bytes, int32_t count, int64_t offset);
  void NoteUnfaithfulByte(int64_t offset);
  void NoteCharacterStart(int64_t offset) { characterStart_ = offset; }

private:
  static int32_t LibraryRead(void* self, void* buffer, int32_t count);
  static int32_t LibraryWrite(void* self, void* buffer, int32_t count);
  // Brings the tally up to date with what the library has written so far.
  void UpdateTally();

  std::filesystem::path dllName_;
  TConverterLibrary library_;
  TConvInfoPtr info_;
  // Output beyond what the current Read asked for waits here for the next one.
  std::vector<uint8_t> staging_;
  size_t stagingPosition_ = 0;
  // The part of the current Read's buffer still to be filled.
  uint8_t* target_ = nullptr;
  int32_t targetRoom_ = 0;
  int32_t delivered_ = 0;
  // Exceptions must not unwind through the library's frames.
  std::exception_ptr sourceError_;
  // The library has ended the text.
  bool ended_ = false;
  // The tally's parts: question marks written, those of the text, other unfaithful bytes.
  int64_t questionsWritten_ = 0;
  int64_t textQuestions_ = 0;
  int64_t unfaithful_ = 0;
  int64_t firstUnfaithful_ = -1;
  // Where the last block that delivered bytes started in the source.
  int64_t lastBlockStart_ = 0;
  // Fine reading: where it starts (-1: never), where the character being decoded started, and
  // whether the library wrote anything since the last look.
  int64_t locateFrom_ = -1;
  int64_t characterStart_ = 0;
  bool wroteSinceLook_ = false;
};

class TXSJISTextReadCoverter : public TZEBTextReadCoverter {
public:
  TXSJISTextReadCoverter(TReadProc readProc, void* data) : TZEBTextReadCoverter(readProc, data, "libzebsjis.so") {}
};

// In JIS a 0x3F byte may be half a kanji, and the library reads 8-bit bytes as their low seven
// bits: the bytes are followed through the escape sequences to tell them apart.
class TXJISTextReadCoverter : public TZEBTextReadCoverter {
public:
  TXJISTextReadCoverter(TReadProc readProc, void* data) : TZEBTextReadCoverter(readProc, data, "libzebjis.so") {}
  void Reset() override;

protected:
  int64_t CountTextQuestionMarks(const uint8_t* bytes, int32_t count, int64_t offset) override;

private:
  TJisByteFollower follower_;
};

class TXEUCTextReadCoverter : public TZEBTextReadCoverter {
public:
  TXEUCTextReadCoverter(TReadProc readProc, void* data) : TZEBTextReadCoverter(readProc, data, "libzebeuc.so") {}
};

}  // namespace qm
