// For fuzz targets whose code loads and frees the converter libraries as it goes. libFuzzer keeps
// the coverage counters of every instrumented library it has seen, so the libraries must stay
// mapped for the whole run: one more reference that is never dropped keeps them.
#pragma once

#include <dlfcn.h>

#include "editor/codes/ConverterLibrary.h"
#include "tests/fuzz/FuzzInput.h"

namespace qm::fuzz {

inline void KeepConverterLibrariesMapped() {
  for (const char* library : {"libzebsjis.so", "libzebeuc.so", "libzebjis.so"}) {
    if (!dlopen(ConverterLibraryPath(library).c_str(), RTLD_NOW | RTLD_NODELETE))
      Fail("the converter library loads", library);
  }
}

}  // namespace qm::fuzz
