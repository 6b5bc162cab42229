/*
 * Checks a drawing canvas by the pixels it leaves. A typical test fills a small QImage with one
 * colour or a pattern, puts a TCanvas on it, sets font, colours, pen or clip, draws, and reads the
 * image back through helpers that count colours or give the changed region. The canvas draws
 * straight into the image, so results can be read while it still exists. Settings stay in force
 * until replaced, and a test has to make them before the draw that depends on them. The text tests
 * name IPA fonts and need them installed.
 */
#include "platform/gui/Canvas.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include "tests/gui/PixelProbe.h"

namespace qm {
namespace {

using test::ChangedRegion;
using test::CountColor;
using test::CountNotColor;
using test::CountPixels;
using test::kBlack;
using test::kWhite;
using test::PatternImage;
using test::SamePixels;
using test::SolidImage;

// The font shared by the text tests. A negative height asks for the character height, a positive
// one for the whole cell. Antialiasing is off so that touched pixels have exactly the text colour
// and can be counted.
TLogFont Gothic(int32_t height) {
  TLogFont font;
  font.Height = height;
  font.FaceName = "IPAGothic";
  font.Quality = NONANTIALIASED_QUALITY;
  return font;
}

TEST(CanvasText, EachCharacterStandsAtItsOwnAdvance) {
  QImage image = SolidImage(80, 24, kWhite);
  TCanvas canvas(image);
  canvas.SetFont(Gothic(-16));
  canvas.SetBkMode(TBkMode::Transparent);
  canvas.SetTextColor(RGB(0, 0, 0));
  // Both advances are far wider than the glyphs: "A" starts at x 4 and "B" at 4 + 20 = 24, so
  // columns 12 to 23 must stay white.
  const int advances[] = {20, 20};
  canvas.TextOut(4, 2, u"AB", advances);

  // "A" is 8 pixels wide in this font, so its ink ends well before the second cell.
  EXPECT_GT(CountColor(image, QRect(4, 0, 8, 24), kBlack), 0);
  EXPECT_EQ(CountNotColor(image, QRect(12, 0, 12, 24), kWhite), 0);
  EXPECT_GT(CountColor(image, QRect(24, 0, 8, 24), kBlack), 0);
  EXPECT_EQ(CountNotColor(image, QRect(32, 0, 48, 24), kWhite), 0);
  EXPECT_EQ(CountNotColor(image, QRect(0, 0, 4, 24), kWhite), 0);
  // Without antialiasing every touched pixel is the text colour itself.
  EXPECT_EQ(CountPixels(image, image.rect(), [](QRgb p) { return (p & 0xFFFFFF) != 0 && (p & 0xFFFFFF) != 0xFFFFFF; }), 0);
}

TEST(CanvasText, ARowAtTheFontsOwnAdvancesLooksLikeItsCharactersDrawnOneByOne) {
  // Each character here is one UTF-16 unit. The loop below cuts the row unit by unit, so a
  // character that needs two units would be torn apart.
  const std::u16string row = u"print \"漢字かな\"; # AV To";
  for (const char* face : {"IPAGothic", "IPAPGothic"}) {
  SCOPED_TRACE(face);
  TLogFont font = Gothic(-16);
  font.FaceName = face;
  QImage whole = SolidImage(260, 24, kWhite), single = whole;
  TCanvas wholeCanvas(whole), singleCanvas(single);
  std::vector<int> advances;
  for (TCanvas* canvas : {&wholeCanvas, &singleCanvas}) {
    canvas->SetFont(font);
    canvas->SetBkMode(TBkMode::Transparent);
  }
  // Advances are measured on one canvas and used for both, so the images can differ only in how
  // the row is drawn.
  for (char16_t unit : row) advances.push_back(wholeCanvas.CharExtent(unit).width());
  wholeCanvas.TextOut(3, 2, row, advances);
  int x = 3;
  for (size_t i = 0; i < row.size(); ++i) {
    // The same start and the same running sum of advances as the whole row, with a single
    // character in each call.
    singleCanvas.TextOut(x, 2, row.substr(i, 1), std::span(advances).subspan(i, 1));
    x += advances[i];
  }
  EXPECT_EQ(whole, single);
  // Two blank images would be equal as well, so some ink is required.
  EXPECT_GT(CountNotColor(whole, whole.rect(), kWhite), 0);
  }
}

// The row goes out as one run of glyphs at their places: the pixels must be those of the toolkit
// laying out each character alone at the same place, with and without antialiasing, at the
// font's advances and at wider ones.
TEST(CanvasText, ARowLooksLikeTheToolkitDrawingEachCharacterAtItsPlace) {
  const std::u16string row = u"my $x = \"漢字とかな、ｶﾀｶﾅ\"; # AV To ①";
  for (const uint8_t quality : {NONANTIALIASED_QUALITY, ANTIALIASED_QUALITY})
    for (const int stretch : {0, 3}) {
      SCOPED_TRACE(testing::Message() << "quality " << int{quality} << ", stretch " << stretch);
      TLogFont font = Gothic(-16);
      font.Quality = quality;
      QImage ours = SolidImage(520, 24, kWhite), toolkit = ours;
      TCanvas canvas(ours);
      canvas.SetFont(font);
      canvas.SetBkMode(TBkMode::Transparent);
      std::vector<int> advances;
      // With a stretch of 3 a character 8 pixels wide advances by 11, so a row laid out by the
      // font's own widths would drift away from the expected places.
      for (char16_t unit : row) advances.push_back(canvas.CharExtent(unit).width() + stretch);
      canvas.TextOut(3, 2, row, advances);
      QPainter painter(&toolkit);
      // The painter takes the QFont that the canvas made, which leaves the placing of glyphs as
      // the thing compared.
      painter.setFont(canvas.Font());
      painter.setPen(Qt::black);
      int x = 3;
      // TextOut's y is the top of the cell while QPainter::drawText takes the baseline, so the
      // ascent is added to the same y of 2.
      const int baseline = 2 + QFontMetrics(canvas.Font()).ascent();
      for (size_t i = 0; i < row.size(); ++i) {
        painter.drawText(QPoint(x, baseline), QString(QChar(row[i])));
        x += advances[i];
      }
      // Ends the drawing before the image is read, so nothing the painter still holds back is
      // missed.
      painter.end();
      EXPECT_EQ(ours, toolkit);
      EXPECT_GT(CountNotColor(ours, ours.rect(), kWhite), 0);
    }
}

TEST(CanvasText, OpaqueModeFillsTheCellsAndTransparentModeLeavesThem) {
  for (TBkMode mode : {TBkMode::Opaque, TBkMode::Transparent}) {
    SCOPED_TRACE(mode == TBkMode::Opaque ? "opaque" : "transparent");
    QImage image = SolidImage(60, 30, kWhite);
    TCanvas canvas(image);
    canvas.SetFont(Gothic(-16));
    canvas.SetBkMode(mode);
    canvas.SetBkColor(RGB(0, 0, 255));
    canvas.SetTextColor(RGB(255, 0, 0));
    const int advances[] = {10, 10, 10};
    canvas.TextOut(5, 3, u"a b", advances);
    const int blue = CountColor(image, image.rect(), qRgb(0, 0, 255));
    if (mode == TBkMode::Opaque) {
      const int height = canvas.GetTextMetrics().Height;
      // Three advances of 10 make a strip 30 wide. Without antialiasing its pixels are either
      // background or text colour, so together they must fill 30 * height. Blue is counted over
      // the whole image, so a fill that spilled out of the strip would make the sum too large.
      EXPECT_EQ(blue + CountColor(image, QRect(5, 3, 30, height), qRgb(255, 0, 0)), 30 * height);
    } else {
      EXPECT_EQ(blue, 0);
    }
    // The strip ends at 5 + 30 = 35; nothing may be drawn from that column on in either mode.
    EXPECT_EQ(CountNotColor(image, QRect(35, 0, 25, 30), kWhite), 0);
  }
}

TEST(CanvasText, ClippedOutputStaysInsideItsRectangle) {
  QImage image = SolidImage(60, 24, kWhite);
  TCanvas canvas(image);
  canvas.SetFont(Gothic(-16));
  canvas.SetBkColor(RGB(0, 255, 0));
  // The text starts at x 0, left of the rectangle, which covers columns 10 to 29. Both the fill
  // and the glyphs must be cut at its two sides.
  canvas.TextOut(0, 2, u"WWWWWW", {}, ETO_OPAQUE | ETO_CLIPPED, QRect(10, 0, 20, 24));
  EXPECT_EQ(CountNotColor(image, QRect(0, 0, 10, 24), kWhite), 0);
  EXPECT_EQ(CountNotColor(image, QRect(30, 0, 30, 24), kWhite), 0);
  EXPECT_GT(CountColor(image, QRect(10, 0, 20, 24), qRgb(0, 255, 0)), 0);
}

TEST(CanvasText, ASurrogatePairIsOneGlyphAtItsFirstUnit) {
  QImage image = SolidImage(60, 24, kWhite);
  TCanvas canvas(image);
  canvas.SetFont(Gothic(-16));
  canvas.SetBkMode(TBkMode::Transparent);
  // One advance per UTF-16 unit: the pair's first unit carries 30, its second 0, so "A" starts at
  // 30 + 0 = 30.
  const int advances[] = {30, 0, 16};
  // U+20B9F, a kanji outside the basic plane, then "A".
  canvas.TextOut(0, 2, u"\U00020B9FA", advances);
  EXPECT_GT(CountNotColor(image, QRect(30, 0, 16, 24), kWhite), 0);
}

TEST(CanvasText, TurnedTextIsTheLevelTextTurnedAboutItsReferencePoint) {
  // The level text in its opaque cell, then the same text turned a quarter either way.
  constexpr int kLength = 40, kDepth = 20;
  QImage level = SolidImage(kLength, kDepth, kWhite);
  // Draws the same text at any angle and returns the escapement the canvas reports. Level and
  // turned images share this code, so they differ only by the turn.
  auto draw = [](QImage& image, int x, int y, int escapement) {
    TCanvas canvas(image);
    TLogFont font = Gothic(-16);
    font.Escapement = escapement;
    canvas.SetFont(font);
    canvas.SetBkColor(RGB(0, 255, 0));
    canvas.TextOut(x, y, u"A字");
    return canvas.Escapement();
  };
  EXPECT_EQ(draw(level, 0, 0, 0), 0);
  ASSERT_GT(CountColor(level, level.rect(), kBlack), 0);
  struct Row {
    const char* name;
    // In tenths of a degree, anticlockwise: 900 runs upward, -900 downward.
    int escapement;
    QPoint reference;
    // Where the level pixel (along, across) lands.
    QPoint (*place)(QPoint reference, int along, int across);
  };
  // The places step back by one because a pixel covers the square to the right of and below its
  // coordinate. Upward, with the reference at (2, 42), level pixel (0, 0) lands on (2, 41) and
  // (39, 19) on (21, 2). Downward, with the reference at (22, 2), pixel (0, 0) lands on (21, 2).
  const Row rows[] = {
      {"upward", 900, QPoint(2, kLength + 2),
       [](QPoint r, int along, int across) { return QPoint(r.x() + across, r.y() - 1 - along); }},
      {"downward", -900, QPoint(kDepth + 2, 2),
       [](QPoint r, int along, int across) { return QPoint(r.x() - 1 - across, r.y() + along); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Four pixels larger than the turned text area, which leaves a margin of two on each side
    // where stray pixels can be caught.
    QImage turned = SolidImage(kDepth + 4, kLength + 4, kWhite);
    EXPECT_EQ(draw(turned, row.reference.x(), row.reference.y(), row.escapement), row.escapement);
    int mismatches = 0;
    // Gathers the places the level image maps to; what lies beyond them must still be white.
    QRegion covered;
    for (int along = 0; along < kLength; ++along)
      for (int across = 0; across < kDepth; ++across) {
        const QPoint at = row.place(row.reference, along, across);
        covered += QRect(at, QSize(1, 1));
        if (turned.pixel(at) != level.pixel(along, across)) ++mismatches;
      }
    EXPECT_EQ(mismatches, 0);
    int outside = 0;
    for (int y = 0; y < turned.height(); ++y)
      for (int x = 0; x < turned.width(); ++x)
        if (!covered.contains(QPoint(x, y)) && turned.pixel(x, y) != kWhite) ++outside;
    EXPECT_EQ(outside, 0);
  }
}

TEST(CanvasFont, HeightsFollowTheSignRule) {
  QImage image = SolidImage(4, 4, kWhite);
  TCanvas canvas(image);
  struct Row {
    const char* name;
    int32_t height;
    int expectedCell;       // ascent + descent, or -1 to skip
    int expectedCharacter;  // cell less internal leading, or -1 to skip
  } rows[] = {
      {"negative asks for the character height", -16, -1, 16},
      {"positive asks for the cell height 13", 13, 13, -1},
      {"positive asks for the cell height 17", 17, 17, -1},
      {"positive asks for the cell height 21", 21, 21, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    canvas.SetFont(Gothic(row.height));
    const TTextMetric tm = canvas.GetTextMetrics();
    // Holds for both signs: the cell is made up of ascent and descent, and internal leading is a
    // part of it, not an addition.
    EXPECT_EQ(tm.Height, tm.Ascent + tm.Descent);
    if (row.expectedCell >= 0) {
      EXPECT_EQ(tm.Height, row.expectedCell);
    }
    if (row.expectedCharacter >= 0) {
      // For -16 the cell may be taller than 16; it is the cell without its internal leading that
      // must be exactly 16.
      EXPECT_EQ(tm.Height - tm.InternalLeading, row.expectedCharacter);
    }
  }
}

TEST(CanvasFont, HeightsBeyondAnyScreenAreCutDown) {
  // INT32_MIN has no positive counterpart in 32 bits, so simply turning its sign round would
  // overflow. Both ends must give a font of at most 2048 pixels.
  for (int32_t height : {INT32_MIN, INT32_MAX}) {
    TLogFont font = Gothic(height);
    EXPECT_LE(CreateQFont(font).pixelSize(), 2048) << height;
  }
}

TEST(CanvasFont, ExtentOfOneUnit) {
  QImage image = SolidImage(4, 4, kWhite);
  TCanvas canvas(image);
  canvas.SetFont(Gothic(-16));
  const int height = canvas.GetTextMetrics().Height;
  EXPECT_EQ(canvas.CharExtent(u'A'), QSize(8, height));
  EXPECT_EQ(canvas.CharExtent(u'あ'), QSize(16, height));
  // The first half of a surrogate pair, which is no character by itself: it measures no width but
  // keeps the row's height.
  EXPECT_EQ(canvas.CharExtent(0xD842), QSize(0, height));
  // 8 for the Latin letter and 16 for the kana.
  EXPECT_EQ(canvas.TextWidth(u"Aあ"), 24);
}

TEST(CanvasFont, WindowsJapaneseFacesResolveToTheInstalledOnes) {
  TLogFont font = Gothic(-16);
  for (const char* face : {"ＭＳ ゴシック", "FixedSys"}) {
    font.FaceName = face;
    // QFontInfo gives the family really in use, not the one asked for, so an unresolved name can't
    // pass by being echoed back.
    EXPECT_EQ(QFontInfo(CreateQFont(font)).family(), "IPAGothic") << face;
  }
  font.FaceName = "ＭＳ Ｐゴシック";
  EXPECT_EQ(QFontInfo(CreateQFont(font)).family(), "IPAPGothic");
}

TEST(LogFont, EqualityComparesEveryFieldAndTheCutFaceName) {
  TLogFont a = Gothic(-16), b = a;
  EXPECT_EQ(a, b);
  b.Weight = FW_BOLD;
  EXPECT_FALSE(a == b);
  b = a;
  b.CharSet = SHIFTJIS_CHARSET;
  EXPECT_FALSE(a == b);
  // Names equal in their first 31 bytes are one name, as in the 32-byte field.
  a.FaceName = std::string(31, 'x') + "tail";
  b = a;
  b.FaceName = std::string(31, 'x') + "other";
  EXPECT_EQ(a, b);
  // Cutting never splits a character: "あ" is three bytes, so 11 of them cut to 10.
  std::string kana;
  for (int i = 0; i < 11; ++i) kana += "あ";
  // The eleven characters take 33 bytes. Byte 31 is the first byte of the eleventh, so the cut
  // moves back to 30.
  EXPECT_EQ(TruncatedFaceName(kana).size(), 30u);
}

TEST(CanvasPixels, InvertingTwiceRestoresOnImagesAndPainters) {
  const QImage original = PatternImage(40, 30);
  QImage image = original;
  {
    TCanvas canvas(image);
    canvas.InvertRect(QRect(5, 5, 10, 10));
    // The mask leaves alpha out of the comparison; only the colour channels are expected to be
    // inverted.
    EXPECT_EQ(image.pixel(6, 6) & 0xFFFFFF, ~original.pixel(6, 6) & 0xFFFFFF);
    EXPECT_TRUE(SamePixels(ChangedRegion(original, image), QRegion(5, 5, 10, 10)));
    canvas.InvertRect(QRect(5, 5, 10, 10));
  }
  EXPECT_EQ(image, original);
  {
    // The block ends the painter before the image is compared with the original.
    QPainter painter(&image);
    TCanvas canvas(painter);
    canvas.InvertRect(QRect(0, 0, 40, 30));
    canvas.InvertRect(QRect(0, 0, 40, 30));
  }
  EXPECT_EQ(image, original);
}

TEST(CanvasPixels, XorLinesAndFocusFramesUndoThemselves) {
  const QImage original = PatternImage(40, 30);
  QImage image = original;
  TCanvas canvas(image);
  // With a white pen the exclusive or flips all colour bits of a pixel, so drawing the same line
  // again brings the old colour back.
  canvas.SetRop2(TRop2::XorPen);
  canvas.SetPen(RGB(255, 255, 255));
  // The last point repeats the first to close the outline. Each side leaves out its end point,
  // which the next side then draws as its start.
  const QPoint square[] = {{2, 2}, {30, 2}, {30, 20}, {2, 20}, {2, 2}};
  canvas.Polyline(square);
  // Joined lines meet without overlap: every pixel of the outline is inverted once.
  EXPECT_TRUE(SamePixels(ChangedRegion(original, image), QRegion(2, 2, 29, 19) - QRegion(3, 3, 27, 17)));
  canvas.Polyline(square);
  EXPECT_EQ(image, original);

  // Just two pixels wide, so the left and right sides lie next to each other. The dots follow the
  // image's own grid, where x + y is even, and not a count that starts at a corner.
  canvas.DrawFocusRect(QRect(4, 4, 2, 16));
  const QRegion dotted = ChangedRegion(original, image);
  EXPECT_FALSE(dotted.isEmpty());
  for (const QRect& r : dotted)
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) EXPECT_EQ((x + y) % 2, 0) << x << "," << y;
  canvas.DrawFocusRect(QRect(4, 4, 2, 16));
  EXPECT_EQ(image, original);
}

TEST(CanvasLines, ALineLeavesOutItsLastPoint) {
  struct Row {
    const char* name;
    QPoint from, to;
  } rows[] = {
      {"rightwards", {2, 5}, {10, 5}}, {"leftwards", {10, 5}, {2, 5}},   {"downwards", {4, 1}, {4, 9}},
      {"upwards", {4, 9}, {4, 1}},     {"diagonal", {1, 1}, {9, 9}},     {"steep", {3, 1}, {6, 11}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QImage image = SolidImage(16, 16, kWhite);
    TCanvas canvas(image);
    canvas.SetPen(RGB(0, 0, 0));
    canvas.MoveTo(row.from.x(), row.from.y());
    canvas.LineTo(row.to.x(), row.to.y());
    EXPECT_EQ(image.pixel(row.from), kBlack);
    EXPECT_EQ(image.pixel(row.to), kWhite);
    // The longer of the two distances gives the number of pixels. From (3, 1) to (6, 11) it is
    // max(3, 10) = 10, the start counted and the end left out.
    const int length = std::max(std::abs(row.to.x() - row.from.x()), std::abs(row.to.y() - row.from.y()));
    EXPECT_EQ(CountColor(image, image.rect(), kBlack), length);
  }
}

TEST(CanvasShapes, AnEllipseStaysInsideItsRectangle) {
  for (bool outlined : {true, false}) {
    SCOPED_TRACE(outlined ? "outlined" : "filled only");
    QImage image = SolidImage(20, 20, kWhite);
    TCanvas canvas(image);
    canvas.SetBrush(RGB(255, 0, 0));
    if (outlined)
      canvas.SetPen(RGB(0, 0, 255));
    else
      canvas.SetNullPen();
    canvas.Ellipse(QRect(4, 4, 9, 9));
    // Equal counts for the whole image and for the rectangle mean that nothing was painted outside
    // it, without naming the exact shape.
    EXPECT_EQ(CountNotColor(image, image.rect(), kWhite), CountNotColor(image, QRect(4, 4, 9, 9), kWhite));
    // The centre of a rectangle that covers 4 to 12 each way; it has the brush colour with or
    // without an outline.
    EXPECT_EQ(image.pixel(8, 8), qRgb(255, 0, 0));
  }
}

TEST(CanvasPixels, AMaskPaintsItsLitPixelsInTheColour) {
  QImage mask = SolidImage(4, 3, kBlack);
  mask.setPixel(0, 0, kWhite);
  mask.setPixel(3, 2, kWhite);
  mask.setPixel(1, 1, kWhite);
  const QImage original = PatternImage(10, 10);
  QImage image = original;
  TCanvas canvas(image);
  // An empty source rectangle takes the whole mask. Shifted by (2, 3), the lit pixels (0, 0), (3,
  // 2) and (1, 1) land on (2, 3), (5, 5) and (3, 4); black mask pixels leave the image alone.
  canvas.MaskBlt(2, 3, mask, QRect(), RGB(0, 200, 0));
  EXPECT_TRUE(SamePixels(ChangedRegion(original, image), QRegion(2, 3, 1, 1) + QRegion(5, 5, 1, 1) + QRegion(3, 4, 1, 1)));
  EXPECT_EQ(image.pixel(5, 5), qRgb(0, 200, 0));
  // Part of a strip: only the chosen columns are used.
  QImage second = original;
  TCanvas other(second);
  // Columns 1 and 2 of the mask hold one lit pixel, (1, 1). Column 1 becomes column 0 of the
  // target, so it lands on (0, 1).
  other.MaskBlt(0, 0, mask, QRect(1, 0, 2, 3), RGB(0, 0, 0));
  EXPECT_TRUE(SamePixels(ChangedRegion(original, second), QRegion(0, 1, 1, 1)));
}

TEST(CanvasPixels, ScrollMovesPixelsAndReturnsWhatNothingCovered) {
  struct Row {
    const char* name;
    int dx, dy;
    // The part of the rectangle with no source pixels inside it, which is what the caller has to
    // draw anew. For (5, 2) that is the top 2 rows at full width and the left 5 columns of the 18
    // rows below.
    QRegion exposed;
  } rows[] = {
      {"text moves up a row", 0, -4, QRegion(10, 26, 20, 4)},
      {"text moves down a row", 0, 4, QRegion(10, 10, 20, 4)},
      {"columns to the left", -3, 0, QRegion(27, 10, 3, 20)},
      {"both ways", 5, 2, QRegion(10, 10, 20, 2) + QRegion(10, 12, 5, 18)},
      {"further than the rectangle", 0, 25, QRegion(10, 10, 20, 20)},
  };
  const QRect scroll(10, 10, 20, 20);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const QImage original = PatternImage(40, 40);
    QImage image = original;
    TCanvas canvas(image);
    EXPECT_TRUE(SamePixels(canvas.Scroll(row.dx, row.dy, scroll), row.exposed));
    // Pixels inside the rectangle came from dx, dy back; nothing outside it changed.
    const QRegion moved = QRegion(scroll) - row.exposed;
    // A step up by 4 fills (10, 10) from (10, 14). When the step exceeds the rectangle this region
    // is empty and the loop checks nothing, leaving the returned region as the test.
    for (const QRect& r : moved)
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) ASSERT_EQ(image.pixel(x, y), original.pixel(x - row.dx, y - row.dy));
    EXPECT_TRUE((ChangedRegion(original, image) - QRegion(scroll)).isEmpty());
  }
}

TEST(CanvasPixels, ScrollIsRefusedOverAPainter) {
  QImage image = SolidImage(8, 8, kWhite);
  QPainter painter(&image);
  TCanvas canvas(painter);
  // Inverting works on a canvas over a painter, but moving pixels doesn't, and the refusal is an
  // exception and not an empty region.
  EXPECT_THROW(canvas.Scroll(0, 1, QRect(0, 0, 8, 8)), ECanvasError);
}

TEST(CanvasEdges, RaisedAndSunkenEdgesUseTheirSystemColours) {
  const QPalette palette = QGuiApplication::palette();
  // The outer edge uses Midlight and Shadow, the inner one Light and Dark. Reading them from the
  // palette keeps the test independent of the desktop's theme.
  const QRgb light = palette.color(QPalette::Midlight).rgb(), dark = palette.color(QPalette::Shadow).rgb();
  const QRgb highlight = palette.color(QPalette::Light).rgb(), shadow = palette.color(QPalette::Dark).rgb();
  const QRgb face = palette.color(QPalette::Button).rgb();
  {
    // A colour unlikely to be in the palette, so pixels that were not drawn stand out.
    QImage image = SolidImage(10, 8, qRgb(1, 2, 3));
    TCanvas canvas(image);
    const QRect inner = canvas.DrawEdge(QRect(0, 0, 10, 8), EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
    // A raised edge has two rings of one pixel each, so adjusting takes 2 from every side: 10 x 8
    // becomes 6 x 4.
    EXPECT_EQ(inner, QRect(2, 2, 6, 4));
    EXPECT_EQ(image.pixel(0, 0), light);
    EXPECT_EQ(image.pixel(8, 0), light);
    // The top right corner belongs to the right side and the bottom left one to the bottom, so the
    // light lines stop one pixel short of both.
    EXPECT_EQ(image.pixel(9, 0), dark);
    EXPECT_EQ(image.pixel(0, 7), dark);
    EXPECT_EQ(image.pixel(1, 1), highlight);
    EXPECT_EQ(image.pixel(8, 6), shadow);
    EXPECT_EQ(image.pixel(5, 4), face);
  }
  {
    QImage image = SolidImage(10, 8, qRgb(1, 2, 3));
    TCanvas canvas(image);
    // Without BF_ADJUST the rectangle comes back as it was given.
    EXPECT_EQ(canvas.DrawEdge(QRect(0, 0, 10, 8), BDR_SUNKENOUTER, BF_LEFT), QRect(0, 0, 10, 8));
    // The left side alone covers 7 of the 8 rows; its lowest pixel is left out even though no
    // bottom side is drawn.
    EXPECT_TRUE(SamePixels(ChangedRegion(SolidImage(10, 8, qRgb(1, 2, 3)), image), QRegion(0, 0, 1, 7)));
    EXPECT_EQ(image.pixel(0, 3), shadow);
  }
}

TEST(CanvasFills, GradientEndsCarryTheirColoursExactly) {
  QImage image = SolidImage(11, 4, kWhite);
  TCanvas canvas(image);
  // The last argument picks the direction: false makes the colour run from left to right.
  canvas.GradientFill(QRect(0, 0, 11, 4), RGB(0, 0, 0), RGB(200, 100, 0), false);
  EXPECT_EQ(image.pixel(0, 2), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(10, 2), qRgb(200, 100, 0));
  // Eleven columns make ten steps, so column 5 is halfway: 200 * 5 / 10 = 100 and 100 * 5 / 10 =
  // 50. Dividing by the width of 11 would leave the last column short of its colour.
  EXPECT_EQ(image.pixel(5, 0), qRgb(100, 50, 0));
}

TEST(CanvasFills, SystemColoursFollowThePaletteAndNoColourPaintsNothing) {
  QImage image = SolidImage(6, 6, kWhite);
  TCanvas canvas(image);
  canvas.FillRect(QRect(0, 0, 3, 6), clBtnFace);
  canvas.FillRect(QRect(3, 0, 3, 6), kNoColor);
  EXPECT_EQ(image.pixel(1, 1), QGuiApplication::palette().color(QPalette::Button).rgb());
  EXPECT_EQ(image.pixel(4, 1), kWhite);
  // Three different channel values, so red and blue changing places would show in either
  // direction.
  EXPECT_EQ(ToQColor(RGB(1, 2, 3)), QColor(1, 2, 3));
  EXPECT_EQ(FromQColor(QColor(1, 2, 3)), RGB(1, 2, 3));
}

TEST(CanvasClip, DrawingStaysInsideTheClipRegion) {
  QImage image = SolidImage(20, 20, kWhite);
  TCanvas canvas(image);
  const QRegion clip = QRegion(0, 0, 5, 5) + QRegion(10, 10, 5, 5);
  canvas.SetClipRegion(clip);
  canvas.FillRect(image.rect(), RGB(0, 0, 0));
  // The fill covers the whole image, so the changed region is the clip itself: both squares and
  // nothing of the gap between them.
  EXPECT_TRUE(SamePixels(ChangedRegion(SolidImage(20, 20, kWhite), image), clip));
  // Narrows the clip already set and doesn't replace it. The second square has no part in the new
  // rectangle, so it drops out.
  canvas.IntersectClipRect(QRect(0, 0, 2, 2));
  EXPECT_TRUE(SamePixels(canvas.ClipRegion(), QRegion(0, 0, 2, 2)));
  canvas.ClearClip();
  // A pixel outside both squares, which can be painted only once the clip is really gone.
  canvas.FillRect(QRect(19, 19, 1, 1), RGB(0, 0, 0));
  EXPECT_EQ(image.pixel(19, 19), kBlack);
}

TEST(CanvasImages, TilesLieOnTheGridOfTheirOrigin) {
  QImage tile = SolidImage(4, 4, kWhite);
  tile.setPixel(0, 0, kBlack);
  QImage image = SolidImage(20, 20, qRgb(9, 9, 9));
  TCanvas canvas(image);
  // The origin sets the grid and the rectangle only cuts it. Tiles start at 1, 5, 9 and so on, so
  // black corners fall on (5, 5) and (9, 9); counted from the rectangle's corner they would be at
  // 3, 7 and 11.
  canvas.TileImage(QRect(3, 3, 10, 10), tile, QPoint(1, 1));
  // 10 x 10 pixels: the tiles cut by the rectangle's sides still cover it fully, and nothing is
  // painted beyond it.
  EXPECT_EQ(CountNotColor(image, QRect(0, 0, 20, 20), qRgb(9, 9, 9)), 100);
  EXPECT_EQ(image.pixel(5, 5), kBlack);
  EXPECT_EQ(image.pixel(9, 9), kBlack);
  EXPECT_EQ(image.pixel(6, 6), kWhite);
}

}  // namespace
}  // namespace qm
