// Loading a converter library and binding the six functions the text converters call.
#pragma once

#include <filesystem>
#include <memory>

#include "editor/codes/ConvInfo.h"

namespace qm {

// The module handle and the entry points, in the library's export order.
struct TConverterBinding {
  void* Module = nullptr;
  TAllocConvInfoProc AllocConvInfo = nullptr;
  TDeallocConvInfoProc DeallocConvInfo = nullptr;
  TConvertProc ConvertFromUnicode = nullptr;
  TConvertEndProc ConvertFromUnicodeEnd = nullptr;
  TConvertProc ConvertToUnicode = nullptr;
  TConvertEndProc ConvertToUnicodeEnd = nullptr;
};

// Loads fileName (a bare name is looked for in ConverterLibraryFolder() only, never on the
// system's search path) and binds the six functions. False when the library cannot be loaded or
// lacks one of them; nothing stays loaded then and binding is left empty.
bool LoadConverterLibrary(const std::filesystem::path& fileName, TConverterBinding& binding);
// Unloads the module when one is held and empties binding.
void FreeConverterLibrary(TConverterBinding& binding);

// The absolute path a bare library name resolves to; empty when the program's folder is unknown.
std::filesystem::path ConverterLibraryPath(const std::filesystem::path& fileName);

// The program's library folder: <prefix>/lib/quarnel-mill beside the <prefix>/bin holding the
// executable, unless a folder was set.
std::filesystem::path ConverterLibraryFolder();
// An empty path returns to the folder beside the executable.
void SetConverterLibraryFolder(const std::filesystem::path& folder);

// Releases a conversion record through the library that allocated it.
struct TConvInfoRelease {
  TDeallocConvInfoProc DeallocConvInfo = nullptr;
  void operator()(TConvInfo* info) const { DeallocConvInfo(info); }
};
using TConvInfoPtr = std::unique_ptr<TConvInfo, TConvInfoRelease>;

// Owns a loaded library for the life of a converter. Deleted copy and move: the converters hand
// their own address to the library's callbacks.
class TConverterLibrary {
public:
  // Raises ETextCoverterError "Fail to load \"<path>\"" when LoadConverterLibrary fails.
  explicit TConverterLibrary(const std::filesystem::path& fileName);
  ~TConverterLibrary() { FreeConverterLibrary(binding_); }
  TConverterLibrary(const TConverterLibrary&) = delete;
  TConverterLibrary& operator=(const TConverterLibrary&) = delete;

  const TConverterBinding& Binding() const { return binding_; }
  // A new record in its initial state with the caller's five fields filled; it must be released
  // before the library is.
  TConvInfoPtr NewConvInfo(TConvReadProc readProc, void* readUserData, TConvWriteProc writeProc,
                           void* writeUserData) const;

private:
  TConverterBinding binding_;
};

}  // namespace qm
