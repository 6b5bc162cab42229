// The editor of the environment variables an emulated CGI run sets: one row per variable, with
// a wizard that adds standard variable names and one that fetches a web server's environment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "debug/cgi/EnvVariables.h"
#include "ide/runset/PropListFrame.h"

namespace qm {

class TEnvFrame : public TPropListFrame {
public:
  TEnvFrame(QWidget* parent, TEnvVariables& variables);

  TCustomAction& WizardAction() const { return *wizardAction_; }
  TCustomAction& ServerWizardAction() const { return *serverWizardAction_; }

  // Adds each name not present yet with an empty value, in one change of the store.
  void AddNames(const std::vector<std::string>& names);

protected:
  int32_t Count() const override { return variables_.Count(); }
  std::string NameAt(int32_t index) const override { return variables_.Keys(index); }
  int32_t IndexOfName(const std::string& name) const override { return variables_.IndexOf(name); }
  int32_t AddEntry(const std::string& name) override { return variables_.Add(name, ""); }
  void DeleteEntry(int32_t index) override { variables_.Delete(index); }
  void ClearEntries() override { variables_.Clear(); }
  void GetRow(int32_t index, TPropItem& item) const override;
  void StoreValue(int32_t index, const std::string& value) override;

private:
  void WizardExecute(TObject* sender);
  void ServerWizardExecute(TObject* sender);
  void ShowingUpdate(TObject* sender);

  TEnvVariables& variables_;
  TCustomAction* wizardAction_ = nullptr;
  TCustomAction* serverWizardAction_ = nullptr;
};

}  // namespace qm
