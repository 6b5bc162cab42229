/*
 * Turns URI list text into local paths by cutting off one line at a time and passing it through a
 * chain of checks. A line that fails a check is skipped without ending the scan, so one bad entry
 * does not cost the others.
 */
#include "platform/gui/UriList.h"

#include <string>

#include <QByteArray>
#include <QString>
#include <QSysInfo>
#include <QUrl>

namespace qm {

namespace {

bool IsThisMachine(const QString& host) {
  return host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
         host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

}  // namespace

std::vector<std::filesystem::path> LocalFilesOfUriList(std::string_view list) {
  std::vector<std::filesystem::path> files;
  while (!list.empty()) {
    const size_t end = list.find('\n');
    std::string_view line = list.substr(0, end);
    // Without a line feed the rest of the list is the last line, and the view is emptied so the
    // loop ends.
    list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\0')) line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const QUrl url(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())), QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile() || !IsThisMachine(url.host())) continue;
    // File names are bytes: the URL's percent-encoding gives them back exactly.
    const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (path.isEmpty() || path.front() != '/' || path.contains('\0')) continue;
    files.emplace_back(std::string(path.constData(), static_cast<size_t>(path.size())));
  }
  return files;
}

}  // namespace qm
