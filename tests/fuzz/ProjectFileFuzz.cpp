// A project file as a user or another system may have written it: its file list loads without
// raising, never holds more entries than the file has values, holds each path once, and saved
// and loaded again it is the same list. The desktop's per-entry values load on top of it.
#include <filesystem>
#include <string>

#include "foundation/TolerantStoreLoad.h"
#include "ide/project/ProjectManager.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/ide/project/PlainModules.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qm::fuzz::Check;
using qm::fuzz::Shown;

std::string Listed(const qm::TProjectManager& manager) {
  std::string listed;
  for (int32_t i = 0; i < manager.Count(); ++i)
    listed += qm::TProjectManager::FullPath(manager.Entries(i)) + "|" +
              std::to_string(static_cast<int>(manager.Entries(i).CharCode)) + "\n";
  return listed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path folder = qm::test::TestFolder() / "project";
  std::filesystem::create_directories(folder);
  const std::string project = (folder / "p.qnp").string();
  qm::test::WriteWholeFile(project, std::string(text));

  qm::test::TPlainModules modules;
  qm::TProjectManager manager(modules, modules.type);
  qm::TProjectManagerInfo info(manager);
  manager.ProjectFileName = project;
  qm::TCustomStore* stores[] = {&manager, &info};
  try {
    qm::LoadStoresTolerantly(project, stores);
  } catch (const qm::EStoreFileRefused&) {
    return 0;  // a file in another code or without store text is refused whole
  }
  Check(manager.Count() <= static_cast<int32_t>(size / 2 + 1), "no more entries than values", Shown(text));
  for (int32_t i = 0; i < manager.Count(); ++i)
    Check(manager.IndexOf(qm::TProjectManager::FullPath(manager.Entries(i))) == i, "each path is one entry",
          Shown(text));

  const std::string saved = (folder / "saved.qnp").string();
  qm::TCustomStore* further[] = {&info};
  manager.SaveToFile(saved, further);
  qm::TProjectManager again(modules, modules.type);
  qm::TProjectManagerInfo againInfo(again);
  again.ProjectFileName = saved;
  qm::TCustomStore* againStores[] = {&again, &againInfo};
  qm::LoadStoresTolerantly(saved, againStores);
  Check(Listed(again) == Listed(manager), "the saved list loads as itself", Shown(text));
  return 0;
}
