// The IDE's hint windows: where they go on the screen, when they animate, how the application's
// hint window class shows and hides them, and the gradient fill painting code uses.
#include "ui/SysHintWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <QWidget>

#include "platform/gui/HintInfo.h"
#include "platform/gui/TickClock.h"
#include "ui/FadeEffect.h"
#include "ui/GradientFill.h"

namespace qm {
namespace {

// One placement: the wanted rectangle, the pointer, the screen and the resulting rectangle. All
// share the global coordinates of the desktop, which can be negative.
struct HintPlacementCase {
  const char* name;
  QRect rect;
  QPoint pointer;
  QRect screen;
  QRect expected;
};

// The two axes are corrected separately. At the bottom 760 + 20 = 780 passes 768, so the hint
// moves above the pointer, to 740 - 20 = 720. At the right 1000 + 80 = 1080 passes 1024, so x
// becomes 1024 - 80 = 944.
TEST(SysHintPlacement, KeepsTheHintOnTheScreenUnderThePointer) {
  const QRect primary(0, 0, 1024, 768);
  // A screen left of and above the primary one: its edges are not its size.
  const QRect leftAbove(-1280, -200, 1280, 1024);
  // The second screen spans y -200 to 824. A hint at 810 would end at 830, so it moves to 790 - 20
  // = 770; a comparison with the height of 1024 would let it run off the edge.
  const HintPlacementCase cases[] = {
      {"fits", QRect(100, 120, 80, 20), QPoint(100, 100), primary, QRect(100, 120, 80, 20)},
      {"bottom: above the pointer", QRect(300, 760, 80, 20), QPoint(300, 740), primary, QRect(300, 720, 80, 20)},
      {"right: moved left", QRect(1000, 100, 80, 20), QPoint(1000, 80), primary, QRect(944, 100, 80, 20)},
      {"both", QRect(1000, 760, 80, 20), QPoint(1000, 740), primary, QRect(944, 720, 80, 20)},
      {"negative screen: bottom edge", QRect(-300, 810, 80, 20), QPoint(-300, 790), leftAbove,
       QRect(-300, 770, 80, 20)},
      {"negative screen: right edge", QRect(-50, 100, 80, 20), QPoint(-50, 80), leftAbove, QRect(-80, 100, 80, 20)},
      {"negative screen: fits", QRect(-600, -150, 80, 20), QPoint(-600, -170), leftAbove,
       QRect(-600, -150, 80, 20)},
      {"never left of or above the screen", QRect(-1300, -260, 80, 20), QPoint(-1300, -280), leftAbove,
       QRect(-1280, -200, 80, 20)},
  };
  for (const HintPlacementCase& c : cases)
    EXPECT_EQ(KeepHintOnScreen(c.rect, c.pointer, c.screen), c.expected) << c.name;
}

// Claims that opacity is available and records each alpha instead of applying it. A fade therefore
// leaves entries in the list on any platform, and a hint that appears at once leaves none.
class SysHintFadeDesktop : public TFadeDesktop {
public:
  bool OpacityAvailable() const override { return true; }
  void SetOpacity(QWidget&, uint8_t alpha) override { alphas.push_back(alpha); }
  std::vector<int> alphas;
};

// Outlives each fixture, and neither SetUp nor TearDown resets it, so a test that moves the
// pointer has to put it back to (100, 100).
QPoint pointerForHints(100, 100);
QPoint HintTestPointer() { return pointerForHints; }

class SysHintWindowTest : public testing::Test {
protected:
  // Installs the process-wide replacements and reads the three effect settings before changing
  // them. All three are then turned on, so a test that expects no fade has to supply the reason
  // itself.
  void SetUp() override {
    SetFadeDesktop(&desktop);
    TSysHintWindow::SetPointerSource(&HintTestPointer);
    general = QApplication::isEffectEnabled(Qt::UI_General);
    tooltipAnimate = QApplication::isEffectEnabled(Qt::UI_AnimateTooltip);
    tooltipFade = QApplication::isEffectEnabled(Qt::UI_FadeTooltip);
    QApplication::setEffectEnabled(Qt::UI_General, true);
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, true);
    QApplication::setEffectEnabled(Qt::UI_FadeTooltip, true);
    control.resize(200, 100);
    control.show();
  }
  void TearDown() override {
    // The hint goes first, while the desktop and pointer source it was shown with are still
    // installed. The desktop is a member of the fixture, so its address must be withdrawn before
    // the fixture is destroyed.
    CancelHint();
    SetHintWindowClass({});
    TSysHintWindow::SetPointerSource(nullptr);
    SetFadeDesktop(nullptr);
    // The effects are the application's: the tests that follow get them as they were.
    QApplication::setEffectEnabled(Qt::UI_FadeTooltip, tooltipFade);
    // Comes after the fade setting, because enabling the tool-tip fade in Qt switches tool-tip
    // animation on along with it.
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, tooltipAnimate);
    QApplication::setEffectEnabled(Qt::UI_General, general);
  }
  // Shows a hint and tells whether it faded in.
  bool ShowFaded(const QString& text, const THintWindowClass& windowClass) {
    // Earlier alphas are dropped and the list is read right after ShowHint, without running the
    // event loop, so a fade counts only if its first step happens inside that call. Cancelling
    // afterwards lets the next call start with no hint up.
    desktop.alphas.clear();
    THintInfo info;
    info.CursorRect = control.rect();
    info.HintPos = QPoint(100, 120);
    info.HintStr = text;
    info.HintWindowClass = windowClass;
    ShowHint(&control, info, true);
    const bool faded = !desktop.alphas.empty();
    CancelHint();
    return faded;
  }

  SysHintFadeDesktop desktop;
  // Pauses between hints are made with Advance and not by waiting, so they are exact and cost no
  // time.
  TManualTickClock clock;
  QWidget control;
  bool general = false;
  bool tooltipAnimate = false;
  bool tooltipFade = false;
};

TEST_F(SysHintWindowTest, TheApplicationsClassShowsTheHintUntilThePointerLeaves) {
  // The hint below names no window class of its own, so the class of the window that appears must
  // come from this setting.
  SetHintWindowClass(SysHintWindowClass());
  THintInfo info;
  info.CursorRect = QRect(0, 0, 50, 50);
  info.HintPos = QPoint(100, 120);
  info.HintStr = "ヒントの文字";
  ShowHint(&control, info, true);
  THintWindow* window = ShownHintWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(dynamic_cast<TSysHintWindow*>(window));
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->Caption(), "ヒントの文字");
  EXPECT_EQ(window->geometry().topLeft(), QPoint(100, 120));
  EXPECT_TRUE(window->windowFlags() & Qt::ToolTip);
  EXPECT_FALSE(QToolTip::isVisible());

  // The event is sent straight to the control that owns the hint, so the result does not depend on
  // where the real mouse pointer is.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&control, &leave);
  EXPECT_EQ(ShownHintWindow(), nullptr);

  ShowHint(&control, info, true);
  ShowHint(&control, info, false);
  EXPECT_EQ(ShownHintWindow(), nullptr) << "a hint its owner keeps away hides the last one";
}

// Both hints pass an empty class, so the difference between them can come only from the class the
// animation switch selects.
TEST_F(SysHintWindowTest, TheHintAnimationSwitchChoosesTheClass) {
  SetHintAnimation(false);
  EXPECT_FALSE(HintAnimation());
  EXPECT_FALSE(ShowFaded("plain", {}));
  SetHintAnimation(true);
  // Without a pause the second hint would count as following closely on the plain one, and such a
  // hint does not fade.
  clock.Advance(1000);
  EXPECT_TRUE(ShowFaded("fading", {}));
}

TEST_F(SysHintWindowTest, OnlyAShortHintAfterAPauseFadesIn) {
  // Well past any hint an earlier test showed.
  clock.Advance(100000);
  EXPECT_TRUE(ShowFaded("first", FadeHintWindowClass()));
  // After 200 the next hint is too soon; the later pauses are 300, which the 99-character hint
  // proves to be enough. Each refusal after such a pause therefore has another cause: the length,
  // the plain class or the effect switched off.
  clock.Advance(200);
  EXPECT_FALSE(ShowFaded("soon after", FadeHintWindowClass()));
  clock.Advance(300);
  EXPECT_FALSE(ShowFaded(QString(100, u'x'), FadeHintWindowClass())) << "100 characters or more";
  clock.Advance(300);
  EXPECT_TRUE(ShowFaded(QString(99, u'x'), FadeHintWindowClass()));
  clock.Advance(300);
  EXPECT_FALSE(ShowFaded("plain window", SysHintWindowClass()));
  QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
  clock.Advance(300);
  EXPECT_FALSE(ShowFaded("no tool-tip animation", FadeHintWindowClass()));
}

TEST_F(SysHintWindowTest, TheHintIsFramedInTheTextColourOnTheHintBackground) {
  TSysHintWindow window;
  window.SetCaption("abc");
  const QImage image = window.grab().toImage();
  ASSERT_GT(image.width(), 6);
  EXPECT_EQ(image.pixelColor(0, 0), window.palette().color(QPalette::ToolTipText));
  // The last column is width - 1, so this pixel is the first one inside a frame one pixel wide, in
  // the corner away from the start of the text.
  EXPECT_EQ(image.pixelColor(image.width() - 2, image.height() - 2), window.palette().color(QPalette::ToolTipBase));
}

// The screens of tests/ui/screens_left_above.json, when the test runs on them.
TEST_F(SysHintWindowTest, AHintOnAScreenLeftOfAndAboveThePrimaryStaysOnIt) {
  if (QGuiApplication::screens().size() < 2) GTEST_SKIP() << "one screen";
  SetHintWindowClass(SysHintWindowClass());
  pointerForHints = QPoint(-200, 800);
  THintInfo info;
  info.CursorRect = control.rect();
  info.HintPos = pointerForHints + QPoint(0, kHintBelowPointer);
  info.HintStr = "下の端";
  ShowHint(&control, info, true);
  ASSERT_NE(ShownHintWindow(), nullptr);
  const QRect placed = ShownHintWindow()->geometry();
  QScreen* screen = QGuiApplication::screenAt(pointerForHints);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->geometry().contains(placed)) << placed.x() << "," << placed.y();
  // QRect::bottom() is top + height - 1, so a hint that ends directly above a pointer at y 800 has
  // its bottom at 799.
  EXPECT_EQ(placed.bottom(), pointerForHints.y() - 1) << "above the pointer";
  pointerForHints = QPoint(100, 100);
}

TEST(GradientFillTest, FillsFromOneColourToTheOther) {
  ASSERT_NE(GradientFillProc, nullptr);
  QImage image(256, 8, QImage::Format_ARGB32);
  // Starts out red so that a pixel the fill skipped would show: its red and blue values would
  // differ.
  image.fill(Qt::red);
  {
    // The painter lives in its own scope, so it has finished with the image before the pixels are
    // read.
    QPainter painter(&image);
    GradientFillProc(painter, image.rect(), Qt::black, Qt::white, false);
  }
  EXPECT_LE(image.pixelColor(0, 4).red(), 2);
  EXPECT_GE(image.pixelColor(255, 4).red(), 253);
  EXPECT_EQ(image.pixelColor(255, 4).red(), image.pixelColor(255, 4).blue()) << "grey, no red left";
  // Column 128 of 256 lies about halfway from 0 to 255; the margin of 3 leaves room for rounding
  // in the gradient.
  EXPECT_NEAR(image.pixelColor(128, 4).red(), 128, 3);
  EXPECT_EQ(image.pixelColor(128, 0), image.pixelColor(128, 7)) << "the same along each column";
}

}  // namespace
}  // namespace qm
