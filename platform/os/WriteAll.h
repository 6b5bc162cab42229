// Writing all of a buffer to a descriptor, through short writes and interruptions.
#pragma once

#include <string_view>

namespace qm {

// False when a write fails; errno tells why.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace qm
