#include "platform/web/HttpGet.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "platform/os/ProgramFolders.h"
#include "platform/web/HttpClientEntry.h"

namespace qm {

namespace {

struct TLoadedClient {
  THttpGetFunction Get = nullptr;
  std::string Error;
};

TLoadedClient LoadClient() {
  TLoadedClient client;
  const std::filesystem::path folder = ProgramLibraryFolder();
  if (folder.empty()) {
    client.Error = "the program's folder is unknown";
    return client;
  }
  // By absolute path, so that no library of the same name elsewhere can stand in for it; it
  // stays loaded.
  const std::filesystem::path path = folder / kHttpClientModule;
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* reason = dlerror();
    client.Error = reason ? reason : path.string();
    return client;
  }
  client.Get = reinterpret_cast<THttpGetFunction>(dlsym(module, kHttpGetSymbol));
  if (!client.Get) client.Error = path.string() + ": " + kHttpGetSymbol + " is missing";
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
