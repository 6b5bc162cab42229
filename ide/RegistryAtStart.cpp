/*
 * Opens the registry database and, when it is damaged, lets the caller's question decide whether
 * to set the file aside and open again. The question is a parameter; AskToSetDamagedRegistryAside
 * is the one that shows a message box.
 */
#include "ide/RegistryAtStart.h"

#include <QString>

#include "ide/windows/AppMessageBox.h"
#include "platform/os/DamagedRegistry.h"
#include "platform/os/Registry.h"
#include "platform/os/RegistryDatabase.h"
#include "resources/RegistryTexts.h"

namespace qm {

namespace {

QString Text(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// The message without the file's name, which the question gives already.
std::string LibraryWords(const ERegistryException& error) {
  const std::string& message = error.Message();
  const std::string named = "\": ";
  // A message such as: cannot open "a.db": malformed, is cut to: malformed. Without this quote,
  // colon and blank it is kept whole.
  const size_t end = message.find(named);
  return end == std::string::npos ? message : message.substr(end + named.size());
}

}  // namespace

std::string DamagedRegistryQuestionText(const TDamagedRegistry& damaged) {
  // One call with three strings fills the places in a single pass, so a "%2" inside a path is not
  // replaced.
  return QString::fromUtf8(kTextRegistryDamaged)
      .arg(Text(damaged.database), Text(damaged.aside), QString::fromStdString(damaged.detail))
      .toStdString();
}

bool AskToSetDamagedRegistryAside(const TDamagedRegistry& damaged) {
  return AppMessageBox(DamagedRegistryQuestionText(damaged), MB_YESNO | MB_ICONERROR) == IDYES;
}

bool OpenRegistryAtStart(const TDamagedRegistryQuestion& ask) {
  try {
    registry::OpenDatabase();
    return true;
  } catch (const ERegistryException& error) {
    // Only damage leads to the question; a locked or read-only database, for instance, goes to the
    // caller as raised.
    if (error.Failure() != TRegistryFailure::Damaged) throw;
    const TDamagedRegistry damaged{RegistryDatabasePath(), registry::DamagedDatabaseName(), LibraryWords(error)};
    if (!ask(damaged)) return false;
  }
  try {
    registry::SetDamagedDatabaseAside();
  } catch (const ERegistryException& error) {
    throw ERegistryException(QString::fromUtf8(kTextRegistryAsideFailed)
                                 .arg(Text(RegistryDatabasePath()), QString::fromStdString(error.Message()))
                                 .toStdString());
  }
  // Outside the try blocks, so a second failure is raised and the user is asked only once.
  registry::OpenDatabase();
  return true;
}

}  // namespace qm
