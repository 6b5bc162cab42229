// Binds a converter library with dlopen by absolute path, so that no other library of the same
// name (from LD_LIBRARY_PATH or the working folder) can stand in for it.
#include "editor/codes/ConverterLibrary.h"

#include <dlfcn.h>

#include <new>
#include <mutex>

#include "editor/codes/TextCoverterError.h"
#include "platform/os/ProgramFolders.h"

namespace qm {
namespace {

std::mutex folderLock;
std::filesystem::path folderOverride;

template <class Proc>
bool Bind(void* module, const char* name, Proc& proc) {
  proc = reinterpret_cast<Proc>(dlsym(module, name));
  return proc != nullptr;
}

}  // namespace

// The copy is made under the lock, so a later change of the override can't touch it; an empty
// override means the program's own folder.
std::filesystem::path ConverterLibraryFolder() {
  {
    const std::lock_guard lock(folderLock);
    if (!folderOverride.empty()) return folderOverride;
  }
  return ProgramLibraryFolder();
}

void SetConverterLibraryFolder(const std::filesystem::path& folder) {
  const std::lock_guard lock(folderLock);
  folderOverride = folder;
}

// An empty result means that the folder is relative and no absolute path can be formed; the loader
// treats it as a failure.
std::filesystem::path ConverterLibraryPath(const std::filesystem::path& fileName) {
  if (fileName.is_absolute()) return fileName;
  const std::filesystem::path folder = ConverterLibraryFolder();
  if (!folder.is_absolute()) return {};
  return folder / fileName;
}

// Fills a local binding and copies it out only when all six functions are found, so a failure
// leaves the caller a freshly reset one. A module already held by binding is not closed here.
bool LoadConverterLibrary(const std::filesystem::path& fileName, TConverterBinding& binding) {
  binding = TConverterBinding{};
  const std::filesystem::path path = ConverterLibraryPath(fileName);
  if (path.empty()) return false;
  // RTLD_NOW makes an unresolved function fail here rather than in the middle of a conversion;
  // RTLD_LOCAL keeps the libraries' equally named functions out of each other's symbol lookup.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) return false;
  TConverterBinding bound;
  bound.Module = module;
  const bool complete = Bind(module, "AllocConvInfo", bound.AllocConvInfo) &&
                        Bind(module, "DeallocConvInfo", bound.DeallocConvInfo) &&
                        Bind(module, "ConvertFromUnicode", bound.ConvertFromUnicode) &&
                        Bind(module, "ConvertFromUnicodeEnd", bound.ConvertFromUnicodeEnd) &&
                        Bind(module, "ConvertToUnicode", bound.ConvertToUnicode) &&
                        Bind(module, "ConvertToUnicodeEnd", bound.ConvertToUnicodeEnd);
  if (!complete) {
    dlclose(module);
    return false;
  }
  binding = bound;
  return true;
}

// The function pointers lead into the module being closed, so they are cleared together with the
// handle.
void FreeConverterLibrary(TConverterBinding& binding) {
  if (binding.Module != nullptr) dlclose(binding.Module);
  binding = TConverterBinding{};
}

TConverterLibrary::TConverterLibrary(const std::filesystem::path& fileName) {
  if (!LoadConverterLibrary(fileName, binding_)) {
    // The loader reports only false, so the path is worked out again for the message.
    const std::filesystem::path path = ConverterLibraryPath(fileName);
    throw ETextCoverterError::Fmt("Fail to load \"%s\"", (path.empty() ? fileName : path).string());
  }
}

TConvInfoPtr TConverterLibrary::NewConvInfo(TConvReadProc readProc, void* readUserData, TConvWriteProc writeProc,
                                            void* writeUserData) const {
  // The record is released through the library's own function, so it must go before the library is
  // unloaded.
  TConvInfoPtr info(binding_.AllocConvInfo(), TConvInfoRelease{binding_.DeallocConvInfo});
  if (!info) throw std::bad_alloc();
  info->InputRemaining = 0;
  info->ReadUserData = readUserData;
  info->ReadProc = readProc;
  info->WriteUserData = writeUserData;
  info->WriteProc = writeProc;
  return info;
}

}  // namespace qm
