/*
 * Finds the HTML page of a help context on disk and hands it to the desktop as a file URL.
 * ShowHelpContext reads the share folder once and passes it both to the page lookup and to the
 * failure text, so the message names the folder that was searched. The lookup and the texts show
 * nothing themselves; both failures end in the same message box.
 */
#include "ui/ApplicationHelp.h"

#include <string>
#include <system_error>

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QString>
#include <QUrl>

#include "platform/os/ProgramFolders.h"

namespace qm {

namespace {

void TellHelpFailed(const std::string& text) {
  QMessageBox::warning(QApplication::activeWindow(), QStringLiteral("ヘルプ"), QString::fromStdString(text));
}

}  // namespace

std::filesystem::path HelpPageOf(const std::filesystem::path& shareFolder, int32_t context) {
  // Joined to an empty folder, "help" would be a relative path and be looked up in the current
  // directory.
  if (shareFolder.empty()) return {};
  const std::filesystem::path help = shareFolder / "help";
  // With an error code the check does not throw: a page that cannot be examined counts as missing.
  std::error_code error;
  for (const std::filesystem::path& page : {help / (std::to_string(context) + ".html"), help / "index.html"})
    if (std::filesystem::is_regular_file(page, error)) return page;
  return {};
}

std::string HelpMissingText(const std::filesystem::path& shareFolder) {
  const std::string page = shareFolder.empty() ? std::string("share/quarnel-mill/help/index.html")
                                               : (shareFolder / "help" / "index.html").string();
  return "ヘルプのファイルが見つかりません。\n" + page +
         "\n\nQuarnel Mill をインストールし直してください (ヘルプはプログラムと一緒にインストールされます)。";
}

std::string HelpNotOpenedText(const std::filesystem::path& page) {
  return "ヘルプのページを開くプログラムが見つかりません。\n" + page.string() +
         "\n\nページを開くには xdg-utils (xdg-open) とウェブブラウザをインストールしてください。";
}

bool ShowHelpContext(int32_t context) {
  const std::filesystem::path shareFolder = ProgramShareFolder();
  const std::filesystem::path page = HelpPageOf(shareFolder, context);
  if (page.empty()) {
    TellHelpFailed(HelpMissingText(shareFolder));
    return false;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(page.string())))) {
    TellHelpFailed(HelpNotOpenedText(page));
    return false;
  }
  return true;
}

}  // namespace qm
