// A connection from the debugger module whose greeting has been read and accepted.
#pragma once

#include <netinet/in.h>

#include <string>

#include "platform/os/UniqueFd.h"

namespace qm {

struct TDebugConnection {
  TUniqueFd socket;
  sockaddr_in peer{};
  // The greeting without its zero byte and without the secret it carried.
  std::string greeting;
  // What the module sent after the greeting's zero byte: the start of its first frame.
  std::string received;
};

}  // namespace qm
