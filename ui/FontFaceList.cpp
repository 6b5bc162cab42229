// The installed faces as fontconfig lists them, with what Qt's font database does not tell:
// the languages (character sets), the spacing and the outline format.
#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QSet>

#include <memory>

#include "ui/FontCharsets.h"
#include "ui/FontFamilies.h"

namespace qm {

namespace {

struct TFontSetDeleter {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct TPatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct TObjectSetDeleter {
  void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};

QString StringOf(FcPattern* pattern, const char* object, int index = 0) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, index, &value) != FcResultMatch || !value) return QString();
  return QString::fromUtf8(reinterpret_cast<const char*>(value));
}

std::vector<uint8_t> CharsetsOf(FcPattern* pattern) {
  std::vector<uint8_t> charsets;
  FcLangSet* langs = nullptr;
  if (FcPatternGetLangSet(pattern, FC_LANG, 0, &langs) != FcResultMatch) langs = nullptr;
  bool coversAny = false;
  if (langs) {
    FcStrSet* all = FcLangSetGetLangs(langs);
    FcStrList* list = FcStrListCreate(all);
    coversAny = FcStrListNext(list) != nullptr;
    FcStrListDone(list);
    FcStrSetDestroy(all);
  }
  for (const TFontCharsetInfo& info : FontCharsetTable()) {
    if (!*info.Language) continue;
    // The same test as a listing by language: any territory of the language will do.
    if (langs && FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(info.Language)) != FcLangDifferentLang)
      charsets.push_back(info.Charset);
  }
  // A face that covers no language is a symbol face; one that covers only languages the table
  // does not name still offers itself as a western face.
  if (charsets.empty()) charsets.push_back(coversAny ? ANSI_CHARSET : SYMBOL_CHARSET);
  return charsets;
}

}  // namespace

std::vector<TFontFace> TFontFamilies::InstalledFaces() {
  std::vector<TFontFace> faces;
  if (!FcInit()) return faces;
  std::unique_ptr<FcPattern, TPatternDeleter> pattern(FcPatternCreate());
  std::unique_ptr<FcObjectSet, TObjectSetDeleter> objects(FcObjectSetBuild(
      FC_FAMILY, FC_SPACING, FC_LANG, FC_FONTFORMAT, FC_FILE, FC_SCALABLE, FC_PIXEL_SIZE, static_cast<char*>(nullptr)));
  if (!pattern || !objects) return faces;
  std::unique_ptr<FcFontSet, TFontSetDeleter> set(FcFontList(nullptr, pattern.get(), objects.get()));
  if (!set) return faces;
  const QStringList known = QFontDatabase::families();
  const QSet<QString> qtFamilies(known.begin(), known.end());
  faces.reserve(size_t(set->nfont));
  for (int i = 0; i < set->nfont; ++i) {
    FcPattern* font = set->fonts[i];
    TFontFace face;
    for (int n = 0;; ++n) {
      const QString name = StringOf(font, FC_FAMILY, n);
      if (name.isEmpty()) break;
      face.Names.append(name);
    }
    if (face.Names.isEmpty()) continue;
    // The name Qt knows goes first, so that the editor's font finds the face by it.
    for (int n = 0; n < face.Names.size(); ++n) {
      if (qtFamilies.contains(face.Names[n])) {
        face.Names.move(n, 0);
        break;
      }
    }
    int spacing = FC_PROPORTIONAL;
    if (FcPatternGetInteger(font, FC_SPACING, 0, &spacing) != FcResultMatch) spacing = FC_PROPORTIONAL;
    face.FixedPitch = spacing == FC_DUAL || spacing == FC_MONO || spacing == FC_CHARCELL;
    FcBool scalable = FcTrue;
    if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch) scalable = FcTrue;
    face.Scalable = scalable != FcFalse;
    double pixels = 0;
    if (!face.Scalable && FcPatternGetDouble(font, FC_PIXEL_SIZE, 0, &pixels) == FcResultMatch) face.PixelSize = pixels;
    face.OpenType = StringOf(font, FC_FONTFORMAT) == QStringLiteral("CFF") ||
                    StringOf(font, FC_FILE).endsWith(QStringLiteral(".otf"), Qt::CaseInsensitive);
    face.Charsets = CharsetsOf(font);
    faces.push_back(std::move(face));
  }
  return faces;
}

}  // namespace qm
