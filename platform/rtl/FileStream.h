// Streams over open file descriptors. Every descriptor is opened close-on-exec.
#pragma once

#include <filesystem>
#include <string>

#include "platform/rtl/Stream.h"

namespace qm {

class THandleStream : public TStream {
public:
  // Takes ownership of the descriptor.
  explicit THandleStream(int handle) : handle_(handle) {}
  ~THandleStream() override;

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  void SetSize(int64_t size) override;
  int64_t GetSize() override;

  int Handle() const { return handle_; }
  // Pushes the written bytes to the disk; raises EWriteError on failure.
  void Flush();

protected:
  THandleStream() = default;
  int handle_ = -1;
};

enum class TFileMode { Create, OpenRead, OpenWrite, OpenReadWrite };

class TFileStream : public THandleStream {
public:
  // Create makes the file (or empties it); the others open an existing file.
  TFileStream(const std::filesystem::path& fileName, TFileMode mode, int permissions = 0666);
  const std::filesystem::path& FileName() const { return fileName_; }

private:
  std::filesystem::path fileName_;
};

}  // namespace qm
