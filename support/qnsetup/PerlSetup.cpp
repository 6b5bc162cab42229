/*
 * Checks an interpreter step by step and stops at the first failure, leaving its message in
 * failure. Each step feeds the next: check.pl's output gives the module's file name, and that file
 * gives the version. The registry writes come last, once a version is known.
 */
#include "support/qnsetup/PerlSetup.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

#include <exception>

#include "ide/PerlEnvironment.h"
#include "platform/os/Registry.h"
#include "resources/StartUpTexts.h"

namespace qm {
namespace {

std::string Format(const char* text, const std::string& argument) {
  return QString::fromUtf8(text).arg(QString::fromStdString(argument)).toStdString();
}

}  // namespace

std::string FindPerlOnPath() { return QStandardPaths::findExecutable(QStringLiteral("perl")).toStdString(); }

bool ApplyPerlSetup(const std::string& perlPath, std::string& failure) {
  if (perlPath.empty()) {
    failure = kSetupNoPath;
    return false;
  }
  const QFileInfo file(QString::fromStdString(perlPath));
  // A folder usually carries the execute bit too, so isExecutable alone would let one through.
  if (!file.isFile() || !file.isExecutable()) {
    failure = Format(kSetupNotExecutable, perlPath);
    return false;
  }
  const std::string output = RunCheckScript(perlPath);
  if (output.empty()) {
    failure = Format(kSetupNoOutput, perlPath);
    return false;
  }
  const std::string version = ReadModuleVersion(ModuleFileNameOf(output));
  if (version.empty()) {
    failure = Format(kSetupNoVersion, output);
    return false;
  }
  try {
    // Commit is reached only when both writes return true, so the path is never committed without
    // the versions.
    TRegistryTransaction transaction;
    if (!SetPerlExecutePath(perlPath) || !WriteSystemInfo(version)) {
      failure = Format(kSetupWriteFailed, RegistryDatabasePath().string());
      return false;
    }
    transaction.Commit();
  } catch (const std::exception& error) {
    failure = Format(kSetupWriteFailed, error.what());
    return false;
  }
  return true;
}

}  // namespace qm
