// The run settings of a project file as a user or another system may have written them, read
// through the stores the program reads them with: the load never raises past the refusal of an
// unreadable file, no list holds more items than the file has values, and what is saved loads
// again and saves to the same bytes.
#include <filesystem>
#include <memory>
#include <string>

#include "debug/cgi/CGIParams.h"
#include "debug/cgi/CookieList.h"
#include "debug/cgi/EnvVariables.h"
#include "foundation/TolerantStoreLoad.h"
#include "ide/options/DebugOption.h"
#include "ide/options/RunOption.h"
#include "ide/options/RunOptionText.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qm::fuzz::Check;
using qm::fuzz::Shown;

// The project file's setting sections, in the program's order.
struct TSettings {
  qm::TDebugOption debug;
  qm::TRunOption run;
  qm::TCGIParams params;
  qm::TEnvVariables environment;
  qm::TCookieList cookies;
  qm::TRunOptionText inputText;

  std::vector<qm::TCustomStore*> Stores() { return {&debug, &run, &params, &environment, &cookies, &inputText}; }
  void Save(const std::filesystem::path& fileName) {
    qm::TCustomStore* further[] = {&run, &params, &environment, &cookies, &inputText};
    debug.SaveToFile(fileName, further);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path folder = qm::test::TestFolder() / "settings";
  std::filesystem::create_directories(folder);
  const std::filesystem::path project = folder / "p.qnp";
  qm::test::WriteWholeFile(project, std::string(text));

  auto settings = std::make_unique<TSettings>();
  try {
    qm::LoadStoresTolerantly(project, settings->Stores());
  } catch (const qm::EStoreFileRefused&) {
    return 0;
  }
  const int32_t values = static_cast<int32_t>(size / 2 + 1);
  Check(settings->params.Count() <= values, "no more parameters than values", Shown(text));
  Check(settings->environment.Count() <= values, "no more variables than values", Shown(text));
  Check(settings->cookies.Count() <= values, "no more cookies than values", Shown(text));

  const std::filesystem::path saved = folder / "saved.qnp";
  settings->Save(saved);
  auto again = std::make_unique<TSettings>();
  qm::LoadStoresTolerantly(saved, again->Stores());
  const std::filesystem::path savedAgain = folder / "again.qnp";
  again->Save(savedAgain);
  Check(qm::test::ReadWholeFile(saved) == qm::test::ReadWholeFile(savedAgain), "what is saved loads as itself",
        Shown(text));
  return 0;
}
