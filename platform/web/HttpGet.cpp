/*
 * Forwards a GET to the function that the HTTP client's module exports. The outcome of the first
 * lookup, a function pointer or an error text, is kept for the life of the process, so a failed
 * load is not tried again and later calls report the same error.
 */
#include "platform/web/HttpGet.h"

#include <string>

#include "platform/web/HttpClientEntry.h"
#include "platform/web/ProgramModule.h"

namespace qm {

namespace {

struct TLoadedClient {
  THttpGetFunction Get = nullptr;
  std::string Error;
};

TLoadedClient LoadClient() {
  TLoadedClient client;
  // This object goes away on return, but nothing closes its handle, so Get stays callable.
  TProgramModule module(kHttpClientModule);
  client.Get = module.Find<THttpGetFunction>(kHttpGetSymbol);
  client.Error = module.Error();
  return client;
}

// Transfers run on worker threads: the first of them loads the module, the others wait for it.
const TLoadedClient& Client() {
  static const TLoadedClient client = LoadClient();
  return client;
}

}  // namespace

THttpGetResult HttpGet(const THttpGetRequest& request, TStream& into, const std::atomic<bool>& abort,
                       const THttpStageEvent& onStage) {
  const TLoadedClient& client = Client();
  THttpGetResult result;
  if (!client.Get) {
    result.Failure = THttpFailure::ClientMissing;
    result.Error = client.Error;
    return result;
  }
  client.Get(
      request, [&into](const char* data, int64_t bytes) { into.WriteBuffer(data, bytes); }, abort, onStage, result);
  return result;
}

}  // namespace qm
