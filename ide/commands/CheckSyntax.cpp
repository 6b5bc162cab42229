#include "ide/commands/CheckSyntax.h"

#include <filesystem>

#include "ide/GlobalObjects.h"
#include "ide/commands/ViewCommands.h"
#include "ide/mainform/MainForm.h"
#include "ide/messages/MessageWindow.h"

namespace qm {

namespace {

// Without a setting the interpreter is looked up in PATH.
constexpr const char* kDefaultPerl = "perl";

}  // namespace

bool CheckSyntax(const std::string& path) {
  if (!PerlChecker) return false;
  if (auto* messages = dynamic_cast<TMessageWindow*>(MessageWindow)) {
    messages->Clear();
    // perl names the file as it was given: relative names are taken from its folder.
    messages->SetWorkDir(std::filesystem::path(path).parent_path().string());
    if (!messages->Shown()) ShowToolWindow(*messages);
  }
  const std::string& perl = EnvironmentOption ? EnvironmentOption->PerlExecutePath : std::string();
  PerlChecker->PerlPath = perl.empty() ? kDefaultPerl : perl;
  return PerlChecker->Check(path);
}

}  // namespace qm
