// Modules that are plain objects: enough for project entries to bind to, open and be renamed,
// without pages or windows. Tests, fuzz targets and benchmarks of the project's list use them.
#pragma once

#include <string>

#include "ide/pages/ModuleManager.h"

namespace qm::test {

class TPlainModules : public TModuleManager {
public:
  TPlainModules() : type(RegisterDocumentType("FILE", "script.pl")) {}
  ~TPlainModules() override {
    while (ModuleCount() > 0) {
      TObject* module = Modules(0);
      UnregisterModule(module);
      delete module;
    }
  }
  TDocumentType* type;

protected:
  void ModuleRegistered(TObject*, const std::string&) override {}
  bool LoadModule(TObject*, const std::string&) override { return true; }
  void ModuleClosing(TObject*, const std::string&) override {}
  void FreeModule(TObject* module) override { delete module; }
  TObject* CreateModule(TDocumentType*) override { return new TObject(); }
};

}  // namespace qm::test
