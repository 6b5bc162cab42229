// Tool buttons painted into an image over the button face: edges by state and flatness, the
// drop-down arrow at the measured button width, separators and the down check button's halftone.
#include "ui/NeoToolButton.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <string>

#include "platform/gui/Color.h"
#include "ui/NeoToolBar.h"

namespace qm {
namespace {

class NeoToolButtonPaint : public testing::Test {
protected:
  void SetUp() override {
    bar = new TNeoToolBar(nullptr, &window);
    bar->SetStyle(TNTBStyle::Horizon);
    window.resize(400, 100);
  }
  TNeoToolButton* Add(TToolButtonStyle style) {
    auto* button = new TNeoToolButton;
    button->SetStyle(style);
    bar->AddButton(button);
    return button;
  }
  // The button painted over the face colour.
  static QImage Paint(TNeoToolButton& button) {
    // A new QImage holds undefined pixels, so the fill gives it a known ground. A pixel that still
    // equals Face() afterwards was left alone or drawn in the face colour.
    QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(ToQColor(clBtnFace));
    QPainter painter(&image);
    button.PaintTo(painter);
    return image;
  }
  // Compared as 8-bit RGB: the palette keeps more precision than the image.
  static QRgb Rgb(TColor color) { return ToQColor(color).rgb(); }
  static QRgb Face() { return Rgb(clBtnFace); }
  // Counts the pixels that differ from the face colour. The loops include right() and bottom(), as
  // QRect counts both as inside, and an empty area gives 0.
  static int Inked(const QImage& image, QRect area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (image.pixel(x, y) != Face()) ++count;
    return count;
  }

  QWidget window;
  TNeoToolBar* bar = nullptr;
};

TEST_F(NeoToolButtonPaint, EdgesFollowTheStateAndAFlatToolbarDrawsNoneUntilTheButtonIsHot) {
  TNeoToolButton* button = Add(TToolButtonStyle::Button);
  const QRect whole = button->rect();
  // Two opposite corners tell the kind of edge: light at the top left and dark at the bottom right
  // is raised, the reverse is sunken.
  QImage raised = Paint(*button);
  EXPECT_NE(raised.pixel(0, 0), Face()) << "a raised edge on a toolbar that is not flat";
  EXPECT_EQ(raised.pixel(0, 0), Rgb(cl3DLight));
  EXPECT_EQ(raised.pixel(whole.right(), whole.bottom()), Rgb(cl3DDkShadow));

  button->SetDown(true);
  QImage sunken = Paint(*button);
  EXPECT_EQ(sunken.pixel(0, 0), Rgb(clBtnShadow)) << "down: sunken";
  EXPECT_EQ(sunken.pixel(whole.right(), whole.bottom()), Rgb(clBtnHighlight));
  button->SetDown(false);

  // The corners that were cl3DLight and cl3DDkShadow on the raised button must become
  // clBtnHighlight and clBtnShadow once it is hot, so a full raised edge would fail here.
  bar->SetFlat(true);
  EXPECT_EQ(Inked(Paint(*button), whole), 0) << "flat and not hot: no edge";
  button->SetHot(true);
  QImage hot = Paint(*button);
  EXPECT_EQ(hot.pixel(0, 0), Rgb(clBtnHighlight)) << "hot: the inner raised line only";
  EXPECT_EQ(hot.pixel(whole.right(), whole.bottom()), Rgb(clBtnShadow));
}

TEST_F(NeoToolButtonPaint, TheDropDownArrowStandsInTheArrowPartAfterTheMeasuredButtonWidth) {
  bar->SetShowCaptions(true);
  TNeoToolButton* drop = Add(TToolButtonStyle::DropDown);
  drop->SetCaption("ずっと長い名前");
  const int buttonPart = bar->ActualButtonWidth();
  // The caption has to widen the button beyond the plain 23, or the test could not tell whether
  // the arrow follows the measured width or a fixed one.
  ASSERT_GT(buttonPart, 23);
  const QImage image = Paint(*drop);
  // The arrow is looked for around the middle of its own part, which begins at buttonPart. With a
  // height of 22, cy is 10, and the two probes lie in row 11, inside the triangle, and row 13,
  // below it.
  const int cx = buttonPart + TCustomNeoToolBar::kDropDownArrowWidth / 2;
  const int cy = drop->height() / 2 - 1;
  EXPECT_EQ(image.pixel(cx - 1, cy + 1), Rgb(clBtnText)) << "the triangle's middle";
  EXPECT_EQ(image.pixel(cx - 1, cy + 3), Face()) << "below its tip";
  // The arrow part has its own edge: its left line stands at the button part's end.
  EXPECT_EQ(image.pixel(buttonPart, 5), Rgb(cl3DLight));
  EXPECT_EQ(image.pixel(buttonPart - 1, 5), Rgb(cl3DDkShadow));
}

TEST_F(NeoToolButtonPaint, SeparatorsDrawAnEtchedLineOnFlatToolbarsAndDividersAlways) {
  TNeoToolButton* separator = Add(TToolButtonStyle::Separator);
  TNeoToolButton* divider = Add(TToolButtonStyle::Divider);
  // The etched line is two pixels wide, with the shadow in the column before the middle and the
  // highlight in the middle one.
  const int middle = separator->width() / 2;
  EXPECT_EQ(Inked(Paint(*separator), separator->rect()), 0) << "nothing on a toolbar that is not flat";
  QImage line = Paint(*divider);
  EXPECT_EQ(line.pixel(middle - 1, 5), Rgb(clBtnShadow));
  EXPECT_EQ(line.pixel(middle, 5), Rgb(clBtnHighlight));
  // Two columns over the full height less one pixel: a height of 22 gives 43.
  EXPECT_EQ(Inked(line, separator->rect()), 2 * separator->height() - 1)
      << "the left line stops one short of the corner";
  bar->SetFlat(true);
  EXPECT_EQ(Inked(Paint(*separator), separator->rect()), 2 * separator->height() - 1)
      << "the left line stops one short of the corner";
  bar->SetStyle(TNTBStyle::Vertical);
  // On a vertical toolbar the line lies across, so its shadow is looked for in the row before half
  // the height instead of a column.
  QImage across = Paint(*separator);
  EXPECT_EQ(across.pixel(5, separator->height() / 2 - 1), Rgb(clBtnShadow)) << "across a column";
}

TEST_F(NeoToolButtonPaint, ADownCheckButtonIsFilledWithAHalftoneInsideItsEdge) {
  TNeoToolButton* check = Add(TToolButtonStyle::Check);
  check->SetDown(true);
  const QImage image = Paint(*check);
  const QRgb a = image.pixel(5, 5);
  const QRgb b = image.pixel(6, 5);
  EXPECT_NE(a, b) << "neighbours differ in a halftone";
  // The pixel below must match the one to the right: vertical stripes would pass the check above
  // but repeat the first colour here.
  EXPECT_EQ(image.pixel(5, 6), b);
  // Which of the two colours falls on which pixel is left open; the test fixes the pattern and its
  // colours, not where it starts.
  for (QRgb c : {a, b}) EXPECT_TRUE(c == Face() || c == Rgb(clBtnHighlight));
  // The same pixel that was part of the halftone now has to hold the highlight colour, while the
  // button stays down.
  check->SetMarked(true);
  EXPECT_EQ(Paint(*check).pixel(5, 5), Rgb(clHighlight)) << "marked: the highlight colour";
}

}  // namespace
}  // namespace qm
