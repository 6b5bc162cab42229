// The shadow panel's pixels: a plain face without offsets, the rings of the shadow's edge, a
// solid one-ring shadow, negative offsets, and the face as the children's area.
#include "ui/ShadowPanel.h"

#include <gtest/gtest.h>

#include <QImage>

namespace qm {
namespace {

constexpr TColor kFaceWhite = RGB(255, 255, 255);
constexpr TColor kBack = RGB(200, 200, 200);
constexpr TColor kShadowDark = RGB(0, 0, 0);

// Fixes the size at 40 x 30 and the two outer colours, so every expected pixel can be worked out
// by hand; the offsets and the shade keep their defaults until a test sets them.
class ShadowPanelTest : public testing::Test {
protected:
  ShadowPanelTest() {
    panel_.resize(40, 30);
    panel_.SetBackColor(kBack);
    panel_.SetShadowColor(kShadowDark);
  }
  TColor Pixel(int x, int y) {
    // The panel is grabbed once and later reads use the same image. After changing a property,
    // call Repaint before reading again, or the old pixels come back.
    if (image_.isNull()) image_ = panel_.grab().toImage();
    return FromQColor(image_.pixelColor(x, y));
  }
  void Repaint() { image_ = QImage(); }

  TShadowPanel panel_;
  QImage image_;
};

TEST_F(ShadowPanelTest, WithoutOffsetsTheFaceFillsThePanel) {
  EXPECT_EQ(panel_.Color(), kFaceWhite);
  // Both offsets must be zeroed before the first Pixel call, since the panel starts with offsets
  // of 8.
  panel_.SetHorzOffset(0);
  panel_.SetVertOffset(0);
  EXPECT_EQ(panel_.FaceRect(), QRect(0, 0, 40, 30));
  for (QPoint p : {QPoint(0, 0), QPoint(39, 29), QPoint(20, 15)}) EXPECT_EQ(Pixel(p.x(), p.y()), kFaceWhite);
}

TEST_F(ShadowPanelTest, TheShadowsEdgeFadesInRingsFromTheBackgroundToTheShadowColour) {
  // Offsets 8: face 0..31 x 0..21, shadow 8..39 x 8..29; five rings of 200 x i / 5.
  EXPECT_EQ(panel_.FaceRect(), QRect(0, 0, 32, 22));
  // The factor i runs from 4 at the outermost ring down to 0: 200 x 4 / 5 = 160, then 120 one
  // pixel further in.
  EXPECT_EQ(Pixel(39, 29), RGB(160, 160, 160)) << "the outermost ring";
  EXPECT_EQ(Pixel(38, 28), RGB(120, 120, 120));
  EXPECT_EQ(Pixel(35, 25), RGB(0, 0, 0)) << "the fifth ring, then the solid shadow";
  EXPECT_EQ(Pixel(34, 24), kShadowDark);
  // Column 39 lies right of the face, but the shadow begins only at row 8, so row 2 shows the
  // background.
  EXPECT_EQ(Pixel(39, 2), kBack) << "beside the face, beyond the shadow";
  EXPECT_EQ(Pixel(2, 29), kBack);
  EXPECT_EQ(Pixel(31, 21), kFaceWhite) << "the face covers the shadow";
  EXPECT_EQ(panel_.contentsRect(), panel_.FaceRect()) << "children sit on the face";

  // A single ring has only i = 0, so the fade disappears and even the corner takes the full shadow
  // colour.
  panel_.SetShade(1);
  Repaint();
  EXPECT_EQ(Pixel(39, 29), kShadowDark) << "one ring of the shadow colour";
  EXPECT_EQ(Pixel(36, 26), kShadowDark);
  panel_.SetShade(0);
  EXPECT_EQ(panel_.Shade(), 1) << "no shade is one";
}

TEST_F(ShadowPanelTest, NegativeOffsetsPutTheShadowTopLeftAndTheFaceBottomRight) {
  panel_.SetHorzOffset(-4);
  panel_.SetVertOffset(-3);
  panel_.SetShade(1);
  // The face moves by the size of the offsets and shrinks by the same, 40 - 4 = 36 and 30 - 3 =
  // 27. The shadow keeps 0..35 x 0..26, which leaves the corners at (39, 0) and (0, 29) to the
  // background.
  EXPECT_EQ(panel_.FaceRect(), QRect(4, 3, 36, 27));
  EXPECT_EQ(Pixel(0, 0), kShadowDark);
  EXPECT_EQ(Pixel(39, 0), kBack);
  EXPECT_EQ(Pixel(0, 29), kBack);
  EXPECT_EQ(Pixel(4, 3), kFaceWhite);
  EXPECT_EQ(Pixel(39, 29), kFaceWhite);
}

}  // namespace
}  // namespace qm
