// Write converters that drive a converter library: UTF-16LE to Shift_JIS, JIS and EUC-JP.
#pragma once

#include <exception>
#include <filesystem>
#include <vector>

#include "editor/codes/ConverterLibrary.h"
#include "editor/codes/JisByteFollower.h"
#include "editor/codes/TextWriteCoverter.h"

namespace qm {

class TZEBTextWriteCoverter : public TTextWriteCoverter {
public:
  // Loads dllName (a bare name from the program's library folder); raises ETextCoverterError
  // "Fail to load ..." when it cannot be loaded or bound.
  TZEBTextWriteCoverter(TWriteProc writeProc, void* data, std::filesystem::path dllName);

  // Lets the library end the text (JIS returns to ASCII).
  void Flush() override;
  // A new conversion record.
  void Reset() override;
  // Hands every byte to the library once, in order. An error of the sink is raised here, after
  // the library call has returned.
  int32_t Write(const void* buffer, int32_t count) override;

  const std::filesystem::path& DLLName() const { return dllName_; }

protected:
  // The library writes its substitution byte, "?", for a unit its code lacks; the tally is the
  // question marks it wrote less those of the text. Counts the bytes of output that are a "?".
  virtual int64_t CountWrittenQuestionMarks(const uint8_t* bytes, int32_t count);

private:
  static int32_t LibraryRead(void* self, void* buffer, int32_t count);
  static int32_t LibraryWrite(void* self, void* buffer, int32_t count);
  void RaiseSinkError();
  // Counts the text's question marks among the units of one Write and returns the units.
  std::vector<char16_t> TakeUnits(const uint8_t* bytes, int32_t count);
  // Encodes each unit alone through a record of its own and returns the index of the first that
  // comes out as the bare substitution byte; -1 when none does.
  int64_t FirstUnencodable(const std::vector<char16_t>& units) const;
  void UpdateTally(const std::vector<char16_t>& units, int64_t firstIndex);

  std::filesystem::path dllName_;
  TConverterLibrary library_;
  TConvInfoPtr info_;
  // The part of the current Write's input the library has not read yet.
  const uint8_t* readPosition_ = nullptr;
  int32_t readRemaining_ = 0;
  // Exceptions must not unwind through the library's frames.
  std::exception_ptr sinkError_;
  // The tally's parts, and the units given so far with a byte of a unit split between calls.
  int64_t questionsWritten_ = 0;
  int64_t textQuestions_ = 0;
  int64_t unitsGiven_ = 0;
  bool carryFlag_ = false;
  uint8_t carryByte_ = 0;
};

class TXSJISTextWriteCoverter : public TZEBTextWriteCoverter {
public:
  TXSJISTextWriteCoverter(TWriteProc writeProc, void* data) : TZEBTextWriteCoverter(writeProc, data, "libzebsjis.so") {}
};

// In JIS a 0x3F byte may be half a kanji: the output is followed through its escape sequences.
class TXJISTextWriteCoverter : public TZEBTextWriteCoverter {
public:
  TXJISTextWriteCoverter(TWriteProc writeProc, void* data) : TZEBTextWriteCoverter(writeProc, data, "libzebjis.so") {}
  void Reset() override;

protected:
  int64_t CountWrittenQuestionMarks(const uint8_t* bytes, int32_t count) override;

private:
  TJisByteFollower follower_;
};

class TXEUCTextWriteCoverter : public TZEBTextWriteCoverter {
public:
  TXEUCTextWriteCoverter(TWriteProc writeProc, void* data) : TZEBTextWriteCoverter(writeProc, data, "libzebeuc.so") {}
};

}  // namespace qm
