// A file's last-write time as the check for changes made outside the program compares it.
#pragma once

#include <cstdint>
#include <string>

namespace qm {

// Nanoseconds since the epoch: only equality matters, and the full precision tells apart two
// writes within one second.
using TFileWriteTime = int64_t;

// False when the file cannot be examined (missing, no access). The name is bytes; a symbolic
// link gives its target's time.
bool ReadFileWriteTime(const std::string& fileName, TFileWriteTime& time);

}  // namespace qm
