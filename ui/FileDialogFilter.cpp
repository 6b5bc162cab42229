/*
 * Builds Qt name filters from a filter string by taking its parts in pairs, description then
 * patterns.
 */
#include "ui/FileDialogFilter.h"

namespace qm {

QStringList FileDialogNameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(u'|');
  QStringList nameFilters;
  // Needing i + 1 in range drops an unpaired description: "A|*.a|B" has 3 parts and gives one
  // filter.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& pattern : parts[i + 1].split(u';')) {
      const QString trimmed = pattern.trimmed();
      if (trimmed.isEmpty()) continue;
      patterns.append(trimmed == QStringLiteral("*.*") ? QStringLiteral("*") : trimmed);
    }
    if (patterns.isEmpty()) patterns.append(QStringLiteral("*"));
    nameFilters.append(parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')');
  }
  return nameFilters;
}

}  // namespace qm
