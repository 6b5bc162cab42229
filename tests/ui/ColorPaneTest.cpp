// The colour pane and its palette: the 40 colours and their cells, the keys, opening on the
// pane's colour, and the opening click's release.
#include "ui/ColorPane.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "platform/gui/TickClock.h"
#include "tests/ui/MouseEvents.h"
#include "ui/ColorPaneFloatWindow.h"
#include "ui/FadeEffect.h"

namespace qm {
namespace {

using test::SendMouse;

// Delivers only a key press, synchronously and straight to the target, so the target needs neither
// keyboard focus nor an active window. No release follows, so whatever the tests expect must
// happen on the press itself.
void SendKey(QWidget* target, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
}

using Palette = TColorPaneFloatWindow;

// Red sits in the low byte and blue in the high one: 0x0000FF is red, and entry 30, stored as
// 0x663399, comes out as QColor(0x99, 0x33, 0x66).
TEST(ColorPanePalette, HoldsTheFortyColoursBlueInTheHighByte) {
  ASSERT_EQ(Palette::kColors.size(), 40u);
  EXPECT_EQ(ToQColor(Palette::kColors[16]), QColor(255, 0, 0));  // "0000FF"
  EXPECT_EQ(ToQColor(Palette::kColors[13]), QColor(0, 0, 255));  // "FF0000"
  EXPECT_EQ(ToQColor(Palette::kColors[30]), QColor(0x99, 0x33, 0x66));

  TColorPane pane;
  pane.Toggle();
  ASSERT_TRUE(pane.IsOpen());
  // The palette is drawn into an image, so pixels can be read without relying on what the screen
  // shows. The size check holds at a device pixel ratio of 1.
  const QImage image = pane.FloatWindow()->grab().toImage();
  ASSERT_EQ(image.size(), QSize(Palette::kWidth, Palette::kHeight));
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    // Colours run row by row, eight to a row: index 16 is cell {0, 2} and index 30 is cell {6, 3}.
    // Later tests name cells by this same mapping.
    const QPoint centre = Palette::CellRect(QPoint(i % 8, i / 8)).center();
    EXPECT_EQ(image.pixelColor(centre), ToQColor(Palette::kColors[size_t(i)]));
  }
  pane.ClosePalette();
}

// Cells are 18 pixels square and start at 7, so column c covers 7 + 18c to 24 + 18c. The five
// colour rows end at y 96, and the row for other colours follows at 97 to 114. That row is a
// single cell, reported with column 0 wherever it is hit, and {-1, -1} means no cell.
TEST(ColorPanePalette, PointsFallOnCellsAndTheOtherColorRow) {
  struct Row {
    const char* name;
    QPoint point;
    QPoint cell;
  };
  const Row rows[] = {{"first cell's corner", {7, 7}, {0, 0}},
                      {"first cell's last pixel", {24, 24}, {0, 0}},
                      {"second column", {25, 7}, {1, 0}},
                      {"last colour", {150, 96}, {7, 4}},
                      {"other row's left end", {7, 97}, {0, 5}},
                      {"other row's right end", {150, 114}, {0, 5}},
                      {"the frame", {6, 50}, {-1, -1}},
                      {"right of the cells", {151, 50}, {-1, -1}},
                      {"below the other row", {50, 115}, {-1, -1}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Palette::CellAt(row.point), row.cell);
  }
  // Asked for column 3 of the other row, CellRect still gives the whole row. The two corners are
  // inclusive, so it is 144 pixels wide, eight cells of 18.
  EXPECT_EQ(Palette::CellRect(QPoint(3, 5)), QRect(QPoint(7, 97), QPoint(150, 114)));
  EXPECT_EQ(Palette::CellRect(QPoint(2, 1)), QRect(43, 25, 18, 18));
}

// Counts the pane's two notifications separately, so a test can tell a chosen colour from a
// request for another one. Tests that set a colour first zero the change count before the step
// they measure.
class ColorPaneInput : public testing::Test {
protected:
  void SetUp() override {
    // The size is relied on below: the palette's offsets of 16 and the swatch's corner pixel at
    // (15, 15) follow from it.
    pane.resize(16, 16);
    pane.OnChange = [this] { ++changes; };
    pane.OnClickOtherBtn = [this] { ++others; };
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
  }
  // Also runs when an ASSERT ends a test early, so a palette left open does not outlive its test.
  void TearDown() override { pane.ClosePalette(); }

  TColorPane pane;
  int changes = 0;
  int others = 0;
};

TEST_F(ColorPaneInput, OpensOnThePanesColourOrOnTheOtherColorRow) {
  struct Row {
    const char* name;
    TColor color;
    QPoint hot;
  };
  // Red is index 16, thus column 0 of row 2, and white is index 39, the last cell. A colour
  // without a cell of its own opens on the other row instead of on no cell.
  const Row rows[] = {{"red", 0x0000FF, {0, 2}}, {"white, the last", 0xFFFFFF, {7, 4}},
                      {"a colour not listed", 0x123456, {0, 5}}, {"a system colour", clBtnFace, {0, 5}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    pane.SetColor(row.color);
    pane.Toggle();
    ASSERT_TRUE(pane.IsOpen());
    EXPECT_EQ(pane.FloatWindow()->HotCell(), row.hot);
    pane.ClosePalette();
  }
  struct Place {
    TPopupAlignment alignment;
    QPoint offset;
  };
  // Offsets are from the pane's top left corner. paCenter puts the palette directly below the
  // 16-pixel pane with left edges in line; paLeft and paRight put it beside the pane, level with
  // its top.
  const Place places[] = {{TPopupAlignment::paCenter, {0, 16}},
                          {TPopupAlignment::paLeft, {-Palette::kWidth, 0}},
                          {TPopupAlignment::paRight, {16, 0}}};
  for (const Place& place : places) {
    SCOPED_TRACE(int(place.alignment));
    pane.SetAlignment(place.alignment);
    pane.Toggle();
    EXPECT_EQ(pane.FloatWindow()->pos(), pane.mapToGlobal(QPoint(0, 0)) + place.offset);
    pane.ClosePalette();
  }
  pane.SetColor(0x123456);
  changes = 0;
  // The colour has no cell, so the palette opens with the other row hot and Return takes that row
  // at once. The owner is asked, while the pane's colour stays as it was and no change is
  // reported.
  SendKey(&pane, Qt::Key_Space);
  SendKey(pane.FloatWindow(), Qt::Key_Return);
  EXPECT_FALSE(pane.IsOpen());
  EXPECT_EQ(others, 1);
  EXPECT_EQ(pane.Color(), 0x123456u);
  EXPECT_EQ(changes, 0);
}

TEST_F(ColorPaneInput, ArrowKeysWrapAroundTheColumnsAndTheRows) {
  struct Row {
    const char* name;
    TColor start;
    int key;
    QPoint hot;
  };
  // Sideways wrapping stays within the row, as {7, 1} shows for left from {0, 1}. Up and down go
  // round six rows, the other row lying between the last colours and the first.
  const Row rows[] = {{"right past the last column", 0x333333, Qt::Key_Right, {0, 0}},
                      {"left past the first column", 0x000080, Qt::Key_Left, {7, 1}},
                      {"up from the first row to the other row", 0x003399, Qt::Key_Up, {1, 5}},
                      {"down from the last colours", 0xFFFFFF, Qt::Key_Down, {0, 5}},
                      {"down from the other row to the first", 0x123456, Qt::Key_Down, {0, 0}},
                      {"right inside a row", 0x000000, Qt::Key_Right, {1, 0}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    pane.SetColor(row.start);
    SendKey(&pane, Qt::Key_Return);
    ASSERT_TRUE(pane.IsOpen());
    SendKey(pane.FloatWindow(), row.key);
    // The whole other row is one cell, so its column carries no meaning and only the row is
    // compared. The 1 in {1, 5} is therefore not checked.
    if (row.hot.y() == Palette::kOtherRow)
      EXPECT_EQ(pane.FloatWindow()->HotCell().y(), Palette::kOtherRow);
    else
      EXPECT_EQ(pane.FloatWindow()->HotCell(), row.hot);
    // Escape closes without choosing, so the colour must still be the starting one although the
    // hot cell has moved.
    SendKey(pane.FloatWindow(), Qt::Key_Escape);
    EXPECT_FALSE(pane.IsOpen());
    EXPECT_EQ(pane.Color(), row.start);
  }
  // Enter chooses the hot colour.
  pane.SetColor(0x000000);
  changes = 0;
  SendKey(&pane, Qt::Key_Return);
  // Black is cell {0, 0}; two steps down reach {0, 2}, index 16, which is red.
  SendKey(pane.FloatWindow(), Qt::Key_Down);
  SendKey(pane.FloatWindow(), Qt::Key_Down);
  SendKey(pane.FloatWindow(), Qt::Key_Return);
  EXPECT_FALSE(pane.IsOpen());
  EXPECT_EQ(pane.Color(), 0x0000FFu);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(others, 0);
}

TEST_F(ColorPaneInput, TheOpeningClicksReleaseChoosesNothingAndALaterReleaseOnACellChooses) {
  pane.SetColor(0x000000);
  changes = 0;
  SendMouse(&pane, QEvent::MouseButtonPress, QPoint(8, 8), Qt::LeftButton, Qt::LeftButton);
  ASSERT_TRUE(pane.IsOpen());
  TColorPaneFloatWindow* palette = pane.FloatWindow();
  // The press went to the pane, yet the palette already counts the button as down, since the
  // release of that click is going to reach it.
  EXPECT_TRUE(palette->MouseDown());
  // The release lands on the pane, above the palette.
  const QPoint onPane = palette->mapFromGlobal(pane.mapToGlobal(QPoint(8, 8)));
  SendMouse(palette, QEvent::MouseButtonRelease, onPane, Qt::LeftButton, Qt::NoButton);
  EXPECT_TRUE(pane.IsOpen());
  EXPECT_EQ(changes, 0);
  // Tracking follows the pointer; the release on a cell chooses it.
  const QPoint red = Palette::CellRect(QPoint(0, 2)).center();
  // No button is held here: the hot cell follows the pointer on movement alone.
  SendMouse(palette, QEvent::MouseMove, red, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(palette->HotCell(), QPoint(0, 2));
  SendMouse(palette, QEvent::MouseButtonPress, red, Qt::LeftButton, Qt::LeftButton);
  SendMouse(palette, QEvent::MouseButtonRelease, red, Qt::LeftButton, Qt::NoButton);
  EXPECT_FALSE(pane.IsOpen());
  EXPECT_EQ(pane.Color(), 0x0000FFu);
  EXPECT_EQ(changes, 1);

  // A release on the other row asks the owner.
  SendMouse(&pane, QEvent::MouseButtonPress, QPoint(8, 8), Qt::LeftButton, Qt::LeftButton);
  // Fetched again after each opening, so the test does not depend on the window of the previous
  // opening still being there.
  palette = pane.FloatWindow();
  SendMouse(palette, QEvent::MouseButtonPress, QPoint(60, 105), Qt::LeftButton, Qt::LeftButton);
  SendMouse(palette, QEvent::MouseButtonRelease, QPoint(60, 105), Qt::LeftButton, Qt::NoButton);
  EXPECT_FALSE(pane.IsOpen());
  EXPECT_EQ(others, 1);
  EXPECT_EQ(pane.Color(), 0x0000FFu);

  // A press and release on the palette's frame choose the hot cell, the one last tracked.
  SendMouse(&pane, QEvent::MouseButtonPress, QPoint(8, 8), Qt::LeftButton, Qt::LeftButton);
  palette = pane.FloatWindow();
  // The button pressed on the pane is still held, so this is one gesture: press, drag into the
  // palette, release. The palette gets no press of its own.
  SendMouse(palette, QEvent::MouseMove, Palette::CellRect(QPoint(7, 4)).center(), Qt::NoButton, Qt::LeftButton);
  // x 155 is right of the cells, which end at 150. Leaving them does not clear the hot cell, so
  // the release below still chooses white.
  SendMouse(palette, QEvent::MouseMove, QPoint(155, 80), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(palette->HotCell(), QPoint(7, 4));
  SendMouse(palette, QEvent::MouseButtonRelease, QPoint(155, 80), Qt::LeftButton, Qt::NoButton);
  EXPECT_FALSE(pane.IsOpen());
  EXPECT_EQ(pane.Color(), 0xFFFFFFu);
}

TEST_F(ColorPaneInput, AReleaseOutsideAfterTheOpeningOneCloses) {
  SendMouse(&pane, QEvent::MouseButtonPress, QPoint(8, 8), Qt::LeftButton, Qt::LeftButton);
  TColorPaneFloatWindow* palette = pane.FloatWindow();
  // The first release outside the palette is taken as the end of the opening click and ignored.
  // The second one, at the same point, closes the palette without choosing.
  SendMouse(palette, QEvent::MouseButtonRelease, QPoint(-30, -30), Qt::LeftButton, Qt::NoButton);
  EXPECT_TRUE(pane.IsOpen());
  SendMouse(palette, QEvent::MouseButtonRelease, QPoint(-30, -30), Qt::LeftButton, Qt::NoButton);
  EXPECT_FALSE(pane.IsOpen());
  EXPECT_EQ(changes, 0);
}

TEST_F(ColorPaneInput, TheSwatchShowsTheColourInASunkenFrameAndTheFocusAroundIt) {
  pane.SetColor(0x0000FF);
  // Grabs the pane anew on each call, so every check sees the state at that moment.
  auto pixel = [&](int x, int y) { return pane.grab().toImage().pixel(x, y); };
  // Focus changes what the corner shows: with it a dark ring takes the outermost pixels and the
  // sunken frame moves in to (1, 1). The plain look has to be read without it.
  pane.clearFocus();
  ASSERT_FALSE(pane.hasFocus());
  EXPECT_EQ(pixel(8, 8), qRgb(255, 0, 0));
  EXPECT_EQ(pixel(0, 0), ToQColor(clBtnShadow).rgb());
  EXPECT_EQ(pixel(15, 15), ToQColor(clBtnHighlight).rgb());
  pane.activateWindow();
  pane.setFocus();
  // A window system may refuse to activate the window; the focused look is then left unchecked
  // rather than failing the test.
  if (QTest::qWaitForWindowActive(&pane) && pane.hasFocus()) {
    EXPECT_EQ(pixel(0, 0), ToQColor(cl3DDkShadow).rgb());
    EXPECT_EQ(pixel(1, 1), ToQColor(clBtnShadow).rgb());
    EXPECT_EQ(pixel(8, 8), qRgb(255, 0, 0));
  }
  pane.setEnabled(false);
  EXPECT_EQ(pixel(8, 8), ToQColor(clBtnFace).rgb());
}

// Stands in for the desktop and keeps the last opacity without touching the widget. The initial -1
// lies outside the range of uint8_t, so it cannot be mistaken for a real value.
class ColorPaneFadeDesktop : public TFadeDesktop {
public:
  bool OpacityAvailable() const override { return available; }
  void SetOpacity(QWidget&, uint8_t alpha) override { last = alpha; }
  bool available = true;
  int last = -1;
};

TEST(ColorPaneFade, ThePaletteFadesInOnlyWithMenuFadingOnAndACompositingManager) {
  struct Row {
    const char* name;
    bool menuFade;
    bool compositing;
    bool fades;
  };
  const Row rows[] = {{"both", true, true, true},
                      {"menu fading off", false, true, false},
                      {"no compositing manager", true, false, false}};
  const bool general = QApplication::isEffectEnabled(Qt::UI_General);
  const bool menuFade = QApplication::isEffectEnabled(Qt::UI_FadeMenu);
  // Turning menu fading on turns menu animation on too, which later menus would otherwise keep.
  const bool menuAnimate = QApplication::isEffectEnabled(Qt::UI_AnimateMenu);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TManualTickClock clock;
    ColorPaneFadeDesktop desktop;
    desktop.available = row.compositing;
    SetFadeDesktop(&desktop);
    // Qt reports the other effects as off while UI_General is off, so it is on for every row and
    // only the two tested conditions vary.
    QApplication::setEffectEnabled(Qt::UI_General, true);
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, row.menuFade);
    {
      TColorPane pane;
      pane.SetColor(0x000000);
      pane.Toggle();
      TColorPaneFloatWindow* palette = pane.FloatWindow();
      ASSERT_NE(palette, nullptr);
      EXPECT_TRUE(palette->isVisible());
      EXPECT_EQ(palette->Fading(), row.fades);
      // Hot tracking waits for the fade.
      SendMouse(palette, QEvent::MouseMove, Palette::CellRect(QPoint(3, 3)).center(), Qt::NoButton, Qt::NoButton);
      // Black opens on {0, 0}. During a fade the move is dropped, not kept for later, which is why
      // the same move is sent again once the fade is over.
      EXPECT_EQ(palette->HotCell(), row.fades ? QPoint(0, 0) : QPoint(3, 3));
      clock.Advance(250);
      EXPECT_FALSE(palette->Fading());
      if (row.fades) {
        EXPECT_EQ(desktop.last, 255);
      }
      SendMouse(palette, QEvent::MouseMove, Palette::CellRect(QPoint(3, 3)).center(), Qt::NoButton, Qt::NoButton);
      EXPECT_EQ(palette->HotCell(), QPoint(3, 3));
      pane.ClosePalette();
    }
    // The desktop is a local of this round, so it is unset before it goes out of scope. The inner
    // block has already destroyed the pane by then.
    SetFadeDesktop(nullptr);
  }
  // Menu animation is restored after menu fading because turning fading on would switch animation
  // on again.
  QApplication::setEffectEnabled(Qt::UI_FadeMenu, menuFade);
  QApplication::setEffectEnabled(Qt::UI_AnimateMenu, menuAnimate);
  QApplication::setEffectEnabled(Qt::UI_General, general);
}

}  // namespace
}  // namespace qm
