// The module's export: the program finds it with dlsym.
#include <type_traits>

#include "platform/web/HttpClientEntry.h"
#include "platform/web/http/CurlHttpGet.h"

// C linkage keeps the exported name unmangled, so dlsym can find it by this spelling. The call
// blocks until the transfer ends; result is then overwritten as a whole.
extern "C" __attribute__((visibility("default"))) void qm_http_get(const qm::THttpGetRequest& request,
                                                                   const qm::THttpBodySink& body,
                                                                   const std::atomic<bool>& abort,
                                                                   const qm::THttpStageEvent& onStage,
                                                                   qm::THttpGetResult& result) {
  result = qm::CurlHttpGet(request, body, abort, onStage);
}

// Since dlsym matches names only, a changed signature has to fail here at build time.
static_assert(std::is_same_v<decltype(&qm_http_get), qm::THttpGetFunction>);
