#include "ui/ApplicationHelp.h"

#include <string>
#include <system_error>

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include "platform/os/ProgramFolders.h"

namespace qm {

std::filesystem::path HelpPageOf(const std::filesystem::path& shareFolder, int32_t context) {
  if (shareFolder.empty()) return {};
  const std::filesystem::path help = shareFolder / "help";
  std::error_code error;
  for (const std::filesystem::path& page : {help / (std::to_string(context) + ".html"), help / "index.html"})
    if (std::filesystem::is_regular_file(page, error)) return page;
  return {};
}

bool ShowHelpContext(int32_t context) {
  const std::filesystem::path page = HelpPageOf(ProgramShareFolder(), context);
  if (page.empty()) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(page.string())));
}

}  // namespace qm
