// Unix-domain stream sockets between processes of one user: listening, connecting and whole
// transfers, each bounded by a deadline.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>

#include "platform/os/UniqueFd.h"
#include "platform/rtl/Exception.h"

namespace qm {

QM_DECLARE_EXCEPTION(ELocalSocketError, Exception);

using TSocketClock = std::chrono::steady_clock;

enum class TConnectResult { Connected, Refused, Failed };
enum class TTransferResult { Done, Closed, TimedOut, Failed };

// Binds and listens on path (non-blocking, close-on-exec); a file left there is replaced, so the
// caller must know that no live process uses it. Raises ELocalSocketError.
TUniqueFd ListenLocal(const std::filesystem::path& path);

// Refused means nobody listens there any more (the file is missing or its owner died).
TConnectResult ConnectLocal(const std::filesystem::path& path, TSocketClock::time_point deadline, TUniqueFd& socket);

// The next connection of a listening socket, non-blocking and close-on-exec; invalid when none waits.
TUniqueFd AcceptLocal(int listener);

// Transfer exactly size bytes over a non-blocking socket. Closed: the peer closed before the end
// (for a send, the peer is gone). Never raises SIGPIPE.
TTransferResult SendAll(int socket, const void* data, size_t size, TSocketClock::time_point deadline);
TTransferResult ReceiveAll(int socket, void* data, size_t size, TSocketClock::time_point deadline);

}  // namespace qm
