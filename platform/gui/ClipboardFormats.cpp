// Format numbers and the MIME types that carry them.
#include "platform/gui/ClipboardFormats.h"

#include <map>
#include <mutex>

#include "platform/gui/DataTransfer.h"

namespace qm {

namespace {

// Numbers named clipboard formats and translates between format numbers and MIME types. One
// registry holds two maps under one mutex: the case-folded name finds the number, and the number
// finds the name as first spelled. Registration fills both together and nothing removes entries.
// Text and file lists have fixed types; registered formats travel as a private prefix followed by
// their name.
struct TRegistry {
  std::mutex mutex;
  std::map<QString, uint16_t> byFoldedName;
  std::map<uint16_t, std::string> names;
};

TRegistry& Registry() {
  // Built on first use, which the language makes safe across threads.
  static TRegistry registry;
  return registry;
}

}  // namespace

uint16_t RegisterClipboardFormat(std::string_view name) {
  // 0 is the failure result, for an empty name or when the numbers run out.
  if (name.empty()) return 0;
  const QString folded = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toCaseFolded();
  TRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  if (auto found = registry.byFoldedName.find(folded); found != registry.byFoldedName.end()) return found->second;
  // The map's size serves as the counter, which holds only while entries are never erased: the
  // third new name gets 0xC002. The sum is kept in 32 bits so that passing 0xFFFF is noticed
  // instead of wrapping.
  const uint32_t next = 0xC000 + static_cast<uint32_t>(registry.names.size());
  if (next > 0xFFFF) return 0;
  registry.byFoldedName.emplace(folded, static_cast<uint16_t>(next));
  registry.names.emplace(static_cast<uint16_t>(next), std::string(name));
  return static_cast<uint16_t>(next);
}

std::string ClipboardFormatName(uint16_t format) {
  TRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  auto found = registry.names.find(format);
  return found == registry.names.end() ? std::string() : found->second;
}

QString MimeTypeOfFormat(uint16_t format) {
  if (format == CF_TEXT || format == CF_UNICODETEXT) return QStringLiteral("text/plain");
  if (format == CF_HDROP) return QStringLiteral("text/uri-list");
  // This call takes the registry's lock itself, so the lock must not be held here.
  const std::string name = ClipboardFormatName(format);
  if (name.empty()) return QString();
  return QString::fromLatin1(kPrivateMimePrefix) + QString::fromStdString(name);
}

std::vector<uint16_t> FormatsOfMimeType(const QString& mimeType) {
  if (mimeType == QLatin1String("text/plain") || mimeType.startsWith(QLatin1String("text/plain;")))
    return {CF_UNICODETEXT, CF_TEXT};
  if (mimeType == QLatin1String("text/uri-list")) return {CF_HDROP};
  if (!mimeType.startsWith(QLatin1String(kPrivateMimePrefix))) return {};
  // Only names this program registered: another program's type cannot use up the numbers.
  const QString name = mimeType.mid(static_cast<qsizetype>(sizeof(kPrivateMimePrefix) - 1)).toCaseFolded();
  TRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  auto found = registry.byFoldedName.find(name);
  if (found == registry.byFoldedName.end()) return {};
  return {found->second};
}

}  // namespace qm
