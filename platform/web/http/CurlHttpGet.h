// The GET of HttpGet.h on libcurl, inside the HTTP client's module.
#pragma once

#include <atomic>

#include "platform/web/HttpClientEntry.h"

namespace qm {

THttpGetResult CurlHttpGet(const THttpGetRequest& request, const THttpBodySink& body, const std::atomic<bool>& abort,
                           const THttpStageEvent& onStage);

}  // namespace qm
