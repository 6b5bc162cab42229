// A file stream on a fresh, uniquely named temporary file, deleted when the stream goes.
#pragma once

#include <filesystem>
#include <string>

#include "platform/rtl/Exception.h"
#include "platform/rtl/FileStream.h"

namespace qm {

QM_DECLARE_EXCEPTION(ETempFileStreamError, Exception);

// Messages of the temporary-file error; both end with the system error code.
inline constexpr const char* kTempPathError = "Fail GetTempPath(%d, %p) ErrorCode(%d)";
inline constexpr const char* kTempFileNameError = "Fail GetTempFileName(%s, %s, %d, %p) ErrorCode(%d)";

class TTempFileStream : public THandleStream {
public:
  static constexpr const char* kDefaultPrefix = "tfs";

  // A file named "tfs..." in the temporary directory.
  TTempFileStream();
  // An empty directory means the temporary directory, an empty prefix "tfs".
  TTempFileStream(const std::filesystem::path& directory, const std::string& prefix);
  ~TTempFileStream() override;

  // Emptying a self-deleting stream puts it on a fresh file in the same directory: see the body.
  void SetSize(int64_t size) override;

  bool DeleteOnDestroy() const { return deleteOnDestroy_; }
  void SetDeleteOnDestroy(bool value) { deleteOnDestroy_ = value; }
  // Changes when a self-deleting stream is emptied.
  const std::filesystem::path& FileName() const { return fileName_; }

private:
  void CloseFile();

  bool deleteOnDestroy_ = true;
  std::filesystem::path folder_;
  std::string prefix_;
  std::filesystem::path fileName_;
};

}  // namespace qm
