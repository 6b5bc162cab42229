/*
 * Draws a caret controller's caret on a pane through the pane's caret host and checks it by the
 * pixels it leaves in the pane's image. On a white image an inverted caret is the only dark area,
 * so its bounding rectangle gives its place and shape. The same sequence of calls runs for the
 * pane's own caret and for the self-drawn one, and a second test follows the blink time through
 * attaching and detaching.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "editor/control/CaretControler.h"
#include "editor/window/PaneCaretHost.h"
#include "platform/gui/Pane.h"

namespace qm {
namespace {

// A white pane whose caret is a controller's, drawn either way.
class PaneCaret : public ::testing::Test {
protected:
  PaneCaret() {
    pane.show();  // a shown pane makes its image as it is resized
    pane.resize(60, 40);
    pane.Image().fill(Qt::white);
    caret.SetLineHeight(16);
    caret.SetCharWidth(8);
  }
  ~PaneCaret() override { caret.Detach(); }

  // The dark pixels of the image as their bounding rectangle.
  QRect Dark() {
    // A null rectangle joined with another gives the other, so the first dark pixel sets the
    // result and an image without any stays empty.
    QRect dark;
    const QImage& image = pane.Image();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 128) dark |= QRect(x, y, 1, 1);
    return dark;
  }

  TPane pane;
  TPaneCaretHost host{pane};
  TCaretControlerStd caret{0};
};

TEST_F(PaneCaret, BothKindsOfCaretInvertTheirShapeAndLeaveThePixelsAsTheyWere) {
  for (const bool system : {true, false}) {
    SCOPED_TRACE(system ? "the pane's caret" : "self-drawn");
    caret.SetUseSystemCaret(system);
    caret.Attach(host);
    caret.SetPos(8, 16);
    caret.Show();
    EXPECT_EQ(Dark(), QRect(8, 16, 2, 16));
    caret.SetStyle(TCaretStyle::Overwrite);
    EXPECT_EQ(Dark(), QRect(8, 16, 8, 16));
    caret.SetPos(24, 0);
    // If the old caret had not been erased, the rectangle would cover both places: (8, 0) with 24
    // by 32 pixels.
    EXPECT_EQ(Dark(), QRect(24, 0, 8, 16));
    caret.Hide();
    EXPECT_TRUE(Dark().isEmpty());
    caret.Show();
    caret.Detach();
    EXPECT_TRUE(Dark().isEmpty()) << "detaching takes the caret away";
    // Pairs the second Show, so that the next pass starts with a hidden insert caret.
    caret.Hide();
    caret.SetStyle(TCaretStyle::Insert);
  }
}

TEST_F(PaneCaret, ThePanesBlinkTimeIsLentWhileAttached) {
  const uint32_t own = pane.Caret().BlinkTime();
  TCaretControlerStd blinking(own + 100);
  blinking.Attach(host);
  EXPECT_EQ(pane.Caret().BlinkTime(), own + 100);
  blinking.Detach();
  EXPECT_EQ(pane.Caret().BlinkTime(), own);
}

}  // namespace
}  // namespace qm
