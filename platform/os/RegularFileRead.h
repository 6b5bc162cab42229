// Reading a whole file that a user named, without waiting on a pipe or a device and without
// taking more memory than the caller allows.
#pragma once

#include <cstdint>
#include <string>

namespace qm {

enum class TRegularFileRead {
  rfOk,
  rfCannotOpen,  // errno tells why
  rfNotRegular,  // a FIFO, device, socket or folder: reading it could block or never end
  rfTooLarge,    // larger than the limit
  rfReadFailed,  // errno tells why
};

// Reads the regular file fileName of at most limit bytes into content. The file is opened
// without blocking, so a FIFO with no writer is refused rather than waited on. A file that grows
// past the limit while it is read counts as too large. On failure content is empty and error
// holds errno where there is one.
TRegularFileRead ReadRegularFile(const std::string& fileName, uint64_t limit, std::string& content, int& error);

}  // namespace qm
