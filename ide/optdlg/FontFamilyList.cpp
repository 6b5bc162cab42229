/*
 * Collects the installed font families from Qt's font database, filters them by the caller's
 * criteria and attaches the character sets and sizes each one offers.
 */
#include "ide/optdlg/FontFamilyList.h"

#include <algorithm>

#include <QFontDatabase>

namespace qm {

namespace {

// Ties a Qt writing system to the character set number and the name shown for it.
struct TScriptCharset {
  QFontDatabase::WritingSystem system;
  uint8_t charset;
  const char* name;
};

// The row order is the order of the character sets in each entry.
constexpr TScriptCharset kScripts[] = {
    {QFontDatabase::Latin, 0, "欧文"},
    {QFontDatabase::Symbol, 2, "シンボル"},
    {QFontDatabase::Japanese, 128, "日本語"},
    {QFontDatabase::Korean, 129, "ハングル"},
    {QFontDatabase::SimplifiedChinese, 134, "簡体字中国語"},
    {QFontDatabase::TraditionalChinese, 136, "繁体字中国語"},
    {QFontDatabase::Greek, 161, "ギリシャ語"},
    {QFontDatabase::Vietnamese, 163, "ベトナム語"},
    {QFontDatabase::Hebrew, 177, "ヘブライ語"},
    {QFontDatabase::Arabic, 178, "アラビア語"},
    {QFontDatabase::Cyrillic, 204, "キリル文字"},
    {QFontDatabase::Thai, 222, "タイ語"},
};

}  // namespace

std::vector<TFontFamilyEntry> ListFontFamilies(int pitch, int type, bool japaneseOnly) {
  std::vector<TFontFamilyEntry> families;
  for (const QString& family : QFontDatabase::families()) {
    // On Windows a leading "@" marks the vertical-writing twin of a family.
    if (family.startsWith(u'@')) continue;
    TFontFamilyEntry entry;
    entry.Name = family.toStdString();
    entry.FixedPitch = QFontDatabase::isFixedPitch(family);
    const bool scalable = QFontDatabase::isScalable(family);
    // Only 0 and 1 are given here, as isScalable does not tell outline kinds apart.
    entry.Kind = scalable ? 1 : 0;
    if (pitch == 1 && !entry.FixedPitch) continue;
    if (type == 0 && !scalable) continue;
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    for (const TScriptCharset& script : kScripts)
      if (systems.contains(script.system)) entry.Charsets.push_back({script.charset, script.name});
    // 128 is the number of the Japanese row in kScripts; the two must stay equal.
    if (japaneseOnly && std::none_of(entry.Charsets.begin(), entry.Charsets.end(),
                                     [](const TFontCharsetEntry& c) { return c.Charset == 128; }))
      continue;
    // A scalable face has no fixed sizes, so it gets Qt's standard list.
    const QList<int> sizes = scalable ? QFontDatabase::standardSizes() : QFontDatabase::pointSizes(family);
    for (const int size : sizes) entry.Sizes.push_back(size);
    families.push_back(std::move(entry));
  }
  return families;
}

}  // namespace qm
