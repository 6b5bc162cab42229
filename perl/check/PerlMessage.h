// Reading the file and line out of a message of the Perl interpreter ("... at FILE line N, ...").
#pragma once

#include <cstdint>
#include <string>

namespace qm {

// True when line names a file after its first " at " and a decimal line number after the first
// " line " that follows. The name is trimmed of blanks and made absolute against workDir; a
// number too long for 32 bits stops at INT32_MAX, which names no real line. An empty name, and
// one that expands to a folder or to nothing (".", "x/.."), is false. On false, fileName holds the trimmed name when there was one and lineNo is 0. Names
// stay bytes as perl wrote them.
bool ParsePerlMessage(const std::string& line, const std::string& workDir, std::string& fileName, int32_t& lineNo);

}  // namespace qm
