// The function the HTTP client's module exports. The client and the TLS, name and login
// libraries under it live in a module loaded with the first transfer, so a start loads none.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "platform/web/HttpGet.h"

namespace qm {

// Takes each piece of the reply body; throws when it cannot keep it, which ends the transfer.
using THttpBodySink = std::function<void(const char* data, int64_t bytes)>;

// The result comes back through the last argument: a C-linkage function returns no C++ type.
using THttpGetFunction = void (*)(const THttpGetRequest& request, const THttpBodySink& body,
                                  const std::atomic<bool>& abort, const THttpStageEvent& onStage,
                                  THttpGetResult& result);
inline constexpr char kHttpGetSymbol[] = "qm_http_get";
inline constexpr char kHttpClientModule[] = "libqnhttp.so";

}  // namespace qm
