// Read converters that drive a converter library: Shift_JIS, JIS and EUC-JP to UTF-16LE.
#pragma once

#include <exception>
#include <filesystem>
#include <vector>

#include "editor/codes/ConverterLibrary.h"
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
  // sequence, a lead byte carried to the next block). An error of the source is raised here,
  // after the library call has returned.
  int32_t Read(void* buffer, int32_t count) override;

  const std::filesystem::path& DLLName() const { return dllName_; }

private:
  static int32_t LibraryRead(void* self, void* buffer, int32_t count);
  static int32_t LibraryWrite(void* self, void* buffer, int32_t count);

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
};

class TXSJISTextReadCoverter : public TZEBTextReadCoverter {
public:
  TXSJISTextReadCoverter(TReadProc readProc, void* data) : TZEBTextReadCoverter(readProc, data, "libzebsjis.so") {}
};

class TXJISTextReadCoverter : public TZEBTextReadCoverter {
public:
  TXJISTextReadCoverter(TReadProc readProc, void* data) : TZEBTextReadCoverter(readProc, data, "libzebjis.so") {}
};

class TXEUCTextReadCoverter : public TZEBTextReadCoverter {
public:
  TXEUCTextReadCoverter(TReadProc readProc, void* data) : TZEBTextReadCoverter(readProc, data, "libzebeuc.so") {}
};

}  // namespace qm
