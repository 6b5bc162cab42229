// Write converters that drive a converter library: UTF-16LE to Shift_JIS, JIS and EUC-JP.
#pragma once

#include <exception>
#include <filesystem>

#include "editor/codes/ConverterLibrary.h"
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

private:
  static int32_t LibraryRead(void* self, void* buffer, int32_t count);
  static int32_t LibraryWrite(void* self, void* buffer, int32_t count);
  void RaiseSinkError();

  std::filesystem::path dllName_;
  TConverterLibrary library_;
  TConvInfoPtr info_;
  // The part of the current Write's input the library has not read yet.
  const uint8_t* readPosition_ = nullptr;
  int32_t readRemaining_ = 0;
  // Exceptions must not unwind through the library's frames.
  std::exception_ptr sinkError_;
};

class TXSJISTextWriteCoverter : public TZEBTextWriteCoverter {
public:
  TXSJISTextWriteCoverter(TWriteProc writeProc, void* data) : TZEBTextWriteCoverter(writeProc, data, "libzebsjis.so") {}
};

class TXJISTextWriteCoverter : public TZEBTextWriteCoverter {
public:
  TXJISTextWriteCoverter(TWriteProc writeProc, void* data) : TZEBTextWriteCoverter(writeProc, data, "libzebjis.so") {}
};

class TXEUCTextWriteCoverter : public TZEBTextWriteCoverter {
public:
  TXEUCTextWriteCoverter(TWriteProc writeProc, void* data) : TZEBTextWriteCoverter(writeProc, data, "libzebeuc.so") {}
};

}  // namespace qm
