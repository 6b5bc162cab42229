// The font families: the installed Japanese families against fontconfig's own listing, the
// pitch and sizes of an installed face, and the filters, character sets and sizes over a
// given list of faces.
#include "ui/FontFamilies.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QSet>

#include "ui/FontCharsets.h"

namespace qm {
namespace {

// Each line of fc-list: one font's family names, comma-separated.
std::vector<QStringList> FcListFamilies(const QStringList& arguments) {
  // Returns an empty list when the program fails, reports an error or takes over a minute; the
  // caller's ASSERT stops the test on that.
  QProcess process;
  process.start(QStringLiteral("fc-list"), arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
  std::vector<QStringList> fonts;
  const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  for (const QString& line : lines) fonts.push_back(line.split(u','));
  return fonts;
}

// Compares in both directions, so neither a family missing from the list nor one wrongly marked as
// Japanese goes unnoticed.
TEST(FontFamiliesInstalled, TheJapaneseFamiliesAreThoseFontconfigListsForJapanese) {
  const std::vector<QStringList> japanese = FcListFamilies({QStringLiteral(":lang=ja"), QStringLiteral("family")});
  ASSERT_FALSE(japanese.empty()) << "fc-list lists no Japanese font";
  TFontFamilies families;
  families.Update();
  ASSERT_GT(families.Count(), 0);
  QSet<QString> ours;
  for (int i = 0; i < families.Count(); ++i)
    if (families.Families(i)->HasCharset(SHIFTJIS_CHARSET)) ours.insert(families.Families(i)->Name());
  // One font may be listed under several names, for example in two languages, so a match on one of
  // them is enough.
  for (const QStringList& names : japanese) {
    bool found = false;
    for (const QString& name : names) found = found || ours.contains(name);
    EXPECT_TRUE(found) << names.join(u',').toStdString();
  }
  // The other way round: each family marked as Japanese must be among the names fc-list gave.
  for (const QString& name : ours) {
    bool listed = false;
    for (const QStringList& names : japanese) listed = listed || names.contains(name);
    EXPECT_TRUE(listed) << name.toStdString();
  }
}

TEST(FontFamiliesInstalled, IPAGothicIsAFixedPitchScalableJapaneseFaceWithTheSixteenSizes) {
  TFontFamilies families;
  families.Update();
  const TFontFamily* gothic = families.Find(QStringLiteral("IPAGothic"));
  ASSERT_NE(gothic, nullptr);
  EXPECT_TRUE(gothic->FixedPitch());
  EXPECT_EQ(gothic->FontType(), TRUETYPE_FONTTYPE);
  EXPECT_TRUE(gothic->HasCharset(SHIFTJIS_CHARSET));
  // The place of a character set in the list depends on the font, so the script's name is looked
  // up beside its set.
  for (int i = 0; i < gothic->CharsetCount(); ++i) {
    if (gothic->Charsets(i) == SHIFTJIS_CHARSET) {
      EXPECT_EQ(gothic->Scripts(i), QStringLiteral("日本語"));
    }
  }
  EXPECT_EQ(gothic->SizeList(), (std::vector<int>{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}));
  EXPECT_GT(families.LogPixelsY(), 0);
  // Sorted by name, each once.
  for (int i = 1; i < families.Count(); ++i) EXPECT_NE(families.Families(i - 1)->Name(), families.Families(i)->Name());
}

// Names are given comma-separated, as fc-list prints them. The pixel size matters for bitmap faces
// only and stays 0 for scalable ones.
TFontFace Face(const char* name, std::vector<uint8_t> charsets, bool scalable, bool fixed, double pixels = 0) {
  TFontFace face;
  face.Names = QString::fromUtf8(name).split(u',');
  face.Charsets = std::move(charsets);
  face.Scalable = scalable;
  face.FixedPitch = fixed;
  face.PixelSize = pixels;
  return face;
}

// Chosen so that faces have to be merged: two faces of Sans share one character set, Fixed comes
// in four pixel sizes, and one name starts with @ as vertical faces do. The order is deliberately
// not alphabetical.
std::vector<TFontFace> SampleFaces() {
  return {
      Face("Sans,サンズ", {ANSI_CHARSET, RUSSIAN_CHARSET}, true, false),
      Face("Sans", {ANSI_CHARSET, GREEK_CHARSET}, true, false),
      Face("Mono", {ANSI_CHARSET, SHIFTJIS_CHARSET}, true, true),
      Face("Fixed", {ANSI_CHARSET}, false, true, 16),
      Face("Fixed", {ANSI_CHARSET}, false, true, 13),
      Face("Fixed", {ANSI_CHARSET}, false, true, 16.4),
      Face("Fixed", {ANSI_CHARSET}, false, true, 26.7),
      Face("Bitmap", {ANSI_CHARSET}, false, false, 20),
      Face("@Vertical", {SHIFTJIS_CHARSET}, true, false),
  };
}

// Joins the names in the order the list holds them, so a comparison checks the sorting too.
QString NamesOf(const TFontFamilies& families) {
  QStringList names;
  for (int i = 0; i < families.Count(); ++i) names << families.Families(i)->Name();
  return names.join(u' ');
}

TEST(FontFamiliesFromFaces, EachFamilyOnceWithItsCharacterSetsInTheOrderMet) {
  TFontFamilies families;
  families.UpdateFrom(SampleFaces(), 96);
  EXPECT_EQ(NamesOf(families), QStringLiteral("@Vertical Bitmap Fixed Mono Sans"));
  const TFontFamily* sans = families.Find(QStringLiteral("Sans"));
  ASSERT_NE(sans, nullptr);
  // The two Sans faces bring four character sets, but ANSI occurs in both and is kept once, in the
  // place where it was first met.
  ASSERT_EQ(sans->CharsetCount(), 3);
  EXPECT_EQ(sans->Charsets(0), ANSI_CHARSET);
  EXPECT_EQ(sans->Charsets(1), RUSSIAN_CHARSET);
  EXPECT_EQ(sans->Charsets(2), GREEK_CHARSET);
  EXPECT_EQ(sans->Scripts(0), QStringLiteral("欧文"));
  EXPECT_EQ(sans->Scripts(1), QStringLiteral("キリル"));
  // Find takes the exact name: a different case does not match, and neither does the second name
  // of a face.
  EXPECT_EQ(families.Find(QStringLiteral("sans")), nullptr);
  EXPECT_EQ(families.Find(QStringLiteral("サンズ")), nullptr);
}

TEST(FontFamiliesFromFaces, ScalableFamiliesOfferTheSixteenSizesAndBitmapFamiliesTheirOwn) {
  TFontFamilies families;
  // Points are pixels times 72 over the dpi, rounded: 13 pixels at 96 dpi are 9.75, so 10. Both 16
  // and 16.4 come to 12, which is listed once.
  families.UpdateFrom(SampleFaces(), 96);
  EXPECT_EQ(families.Find(QStringLiteral("Mono"))->SizeList(), TFontFamilies::ScalableSizes());
  EXPECT_EQ(families.Find(QStringLiteral("Mono"))->FontType(), TRUETYPE_FONTTYPE);
  // 13, 16, 16.4 and 26.7 pixels at 96 dpi: 10, 12, 12 and 20 points.
  EXPECT_EQ(families.Find(QStringLiteral("Fixed"))->SizeList(), (std::vector<int>{10, 12, 20}));
  EXPECT_EQ(families.Find(QStringLiteral("Fixed"))->FontType(), RASTER_FONTTYPE);
  // The same faces at another resolution replace the earlier list: 20 pixels at 120 dpi are 12
  // points, where 96 dpi would give 15.
  families.UpdateFrom(SampleFaces(), 120);
  EXPECT_EQ(families.Find(QStringLiteral("Bitmap"))->SizeList(), (std::vector<int>{12}));
}

TEST(FontFamiliesFromFaces, FiltersOneAndTwoKeepOnlyOrLeaveOut) {
  struct Row {
    const char* name;
    // 0 switches a filter off. The other two values do not mean the same for all three: 1 leaves
    // vertical families out and 2 keeps only them, whereas for TrueType and pitch 1 keeps only and
    // 2 leaves out.
    uint8_t vertical, trueType, pitch;
    const char* families;
  };
  // The last row combines all three: leaving out @Vertical, then the bitmap families, then the
  // proportional Sans, leaves Mono.
  const Row rows[] = {
      {"no filter", 0, 0, 0, "@Vertical Bitmap Fixed Mono Sans"},
      {"vertical left out", 1, 0, 0, "Bitmap Fixed Mono Sans"},
      {"only vertical", 2, 0, 0, "@Vertical"},
      {"only TrueType", 0, 1, 0, "@Vertical Mono Sans"},
      {"TrueType left out", 0, 2, 0, "Bitmap Fixed"},
      {"only fixed pitch", 0, 0, 1, "Fixed Mono"},
      {"fixed pitch left out", 0, 0, 2, "@Vertical Bitmap Sans"},
      {"only fixed-pitch TrueType", 1, 1, 1, "Mono"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TFontFamilies families;
    // The filters are set before UpdateFrom, which builds the list with them.
    families.VerticalFilter = row.vertical;
    families.TrueTypeFilter = row.trueType;
    families.PitchFilter = row.pitch;
    families.UpdateFrom(SampleFaces(), 96);
    EXPECT_EQ(NamesOf(families), QString::fromUtf8(row.families));
  }
}

TEST(FontFamiliesFromFaces, TheFilterEventMayRefuseOneCharacterSetOfAFamily) {
  TFontFamilies families;
  int calls = 0;
  families.OnFilter = [&](TFontFamilies& sender, const TEnumFont& font, bool& accept, int fontType) {
    EXPECT_EQ(&sender, &families);
    // The answer starts as true, so a handler that leaves it alone accepts the font.
    EXPECT_TRUE(accept);
    EXPECT_EQ(fontType, font.Face->Scalable ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE);
    ++calls;
    // Refuses one of the three sets of Sans and the only one of Bitmap.
    accept = !(font.FaceName == QStringLiteral("Sans") && font.Charset == GREEK_CHARSET) &&
             font.FaceName != QStringLiteral("Bitmap");
  };
  families.UpdateFrom(SampleFaces(), 96);
  // One call for each character set of each face, repeats included: 2 + 2 for Sans, 2 for Mono, 4
  // for Fixed, and 1 each for Bitmap and @Vertical.
  EXPECT_EQ(calls, 12);
  // Bitmap is gone altogether, as a family whose sets were all refused is not listed, while Sans
  // stays with the two sets it has left.
  EXPECT_EQ(NamesOf(families), QStringLiteral("@Vertical Fixed Mono Sans"));
  EXPECT_EQ(families.Find(QStringLiteral("Sans"))->CharsetCount(), 2);
}

}  // namespace
}  // namespace qm
