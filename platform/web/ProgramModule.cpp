/*
 * Opens a module by its full path and looks up its symbols, keeping the first failure as text for
 * the caller.
 */
#include "platform/web/ProgramModule.h"

#include <dlfcn.h>

#include <filesystem>

#include "platform/os/ProgramFolders.h"

namespace qm {

TProgramModule::TProgramModule(const char* fileName) {
  const std::filesystem::path folder = ProgramLibraryFolder();
  if (folder.empty()) {
    error_ = "the program's folder is unknown";
    return;
  }
  path_ = (folder / fileName).string();
  // RTLD_NOW resolves the module's undefined functions here, so one that is missing fails the
  // load, not a later call.
  handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* reason = dlerror();
    error_ = reason ? reason : path_;
  }
}

void* TProgramModule::FindSymbol(const char* symbol) {
  if (!handle_) return nullptr;
  void* found = dlsym(handle_, symbol);
  if (!found && error_.empty()) error_ = path_ + ": " + symbol + " is missing";
  return found;
}

}  // namespace qm
