/*
 * Checks the status bar's layout, texts, repaints and progress control, partly by measuring and
 * partly by looking at the pixels it draws. Panels count from the left: character code, input
 * state, selection state, two position panels, then the text, which takes the remaining width. A
 * visible progress bar is put in before the text and moves it from panel 5 to 6. Tests of
 * repainting show the bar first and run the event loop, since a hidden widget gets no paint events
 * from updates.
 */
#include "ui/EditorStatusBar.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPaintEvent>
#include <QProgressBar>
#include <QTest>

#include <algorithm>
#include <string>

#include "platform/gui/BasicAction.h"
#include "tests/gui/PixelProbe.h"
#include "tests/gui/RunLoopUntil.h"

namespace qm {
namespace {

// Measures with the bar's own current font, so the expected widths hold on any platform and after
// a font change.
int TextWidth(const TEditorStatusBar& bar, const char* text) {
  return QFontMetrics(bar.font()).horizontalAdvance(QString::fromUtf8(text));
}

// Whether anything is drawn inside the panel, its border left out.
bool PanelHasInk(TEditorStatusBar& bar, int32_t panel) {
  // grab() renders a widget that is not on screen too, so this works without Show().
  const QImage image = bar.grab().toImage();
  const QRgb background = bar.palette().window().color().rgb();
  return test::CountNotColor(image, bar.PanelRect(panel).adjusted(2, 2, -2, -2), background) > 0;
}

// The regions the bar is asked to paint, merged as Qt merges what waits to be painted.
class TPaintRecorder : public QObject {
public:
  // As an event filter it sees a paint event before the widget does.
  explicit TPaintRecorder(QWidget& widget) { widget.installEventFilter(this); }
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    // Regions add up until a test resets `painted`, so an area painted in several passes still
    // counts as covered.
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    // False hands the event on to the widget; true would keep the bar from painting at all.
    return false;
  }
  QRegion painted;
};

class EditorStatusBarTest : public testing::Test {
protected:
  void SetUp() override {
    bar.resize(640, bar.height());
    bar.SetText("ready");
  }
  // Paint events arrive once the window is exposed, hence the wait. A failed ASSERT leaves this
  // helper, not the calling test.
  void Show() {
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
  }

  TEditorStatusBar bar;
};

TEST_F(EditorStatusBarTest, PositionPanelsAreSizedForTheWidestNumbersOfTheirDigits) {
  struct Row {
    const char* name;
    int32_t indexDigits;
    int32_t offsetDigits;
    const char* indexText;
    const char* offsetText;
  };
  // The sample is a 1 followed by zeros, with a colon after the index: 8 digits give "10000000:".
  // Lengths above 18 are cut to 18, as the row with 25 and 30 shows.
  const Row rows[] = {
      {"the main window's 8 and 4", 8, 4, "10000000:", "1000"},
      {"the default 4 and 4", 4, 4, "1000:", "1000"},
      {"one digit each", 1, 1, "1:", "1"},
      {"eleven index digits", 11, 4, "10000000000:", "1000"},
      {"at most eighteen digits", 25, 30, "100000000000000000:", "100000000000000000"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    bar.SetIndexDigitLength(row.indexDigits);
    bar.SetOffsetDigitLength(row.offsetDigits);
    const int indexWidth = TextWidth(bar, row.indexText);
    EXPECT_EQ(bar.IndexPartWidth(), indexWidth);
    // Index part and offset part side by side, plus 8 pixels of padding for the panel.
    EXPECT_EQ(bar.PanelWidth(3), indexWidth + TextWidth(bar, row.offsetText) + 8);
    EXPECT_EQ(bar.PanelWidth(4), bar.PanelWidth(3));
  }
  // The last row asked for 25; the limited value is what the bar keeps.
  EXPECT_EQ(bar.IndexDigitLength(), 18);
}

TEST_F(EditorStatusBarTest, PositionsFollowThePanelsBeforeThem) {
  bar.SetIndexDigitLength(8);
  // Taken while panel 0 has no texts and is just its 8 pixels of padding wide.
  const int before = bar.PanelRect(3).left();
  bar.SetCharCodeTexts("SJIS|JIS|EUC-JP|UTF16LE|UTF16BE|UTF8|UTF8N");
  int widest = 0;
  for (const char* name : {"SJIS", "JIS", "EUC-JP", "UTF16LE", "UTF16BE", "UTF8", "UTF8N"})
    widest = std::max(widest, TextWidth(bar, name));
  EXPECT_EQ(bar.PanelWidth(0), widest + 8);
  // The later panels move by the growth of panel 0, which is its new width less the 8 it had
  // before. With a widest text of 50 it becomes 58 wide and they move by 50.
  EXPECT_EQ(bar.PanelRect(3).left(), before + bar.PanelWidth(0) - 8);
  // QRect::right() is the last pixel inside, so 1 leads to the panel's outer edge and 2 more are
  // the gap between panels.
  EXPECT_EQ(bar.PanelRect(4).left(), bar.PanelRect(3).right() + 1 + 2);
  EXPECT_EQ(bar.PanelRect(bar.TextPanel()).right(), bar.width() - 1);
}

TEST_F(EditorStatusBarTest, AStatePanelShowsTheChosenItemAndNothingOutsideTheList) {
  bar.SetCharCodeTexts("a|b|c");
  EXPECT_EQ(bar.CharCodeTexts(), "a|b|c");
  // Setting the texts alone shows nothing; an index has to be chosen first.
  EXPECT_EQ(bar.PanelText(0), "");
  struct Row {
    int32_t index;
    const char* shown;
  };
  // An index outside the list, here 3 or -1, is kept as given and shows an empty panel. The row
  // with 1 comes last because the check after the loop relies on that index.
  for (const Row& row : {Row{2, "c"}, Row{0, "a"}, Row{3, ""}, Row{-1, ""}, Row{1, "b"}}) {
    SCOPED_TRACE(row.index);
    bar.SetCharCodeIndex(row.index);
    EXPECT_EQ(bar.CharCodeIndex(), row.index);
    EXPECT_EQ(bar.PanelText(0), row.shown);
    EXPECT_EQ(PanelHasInk(bar, 0), *row.shown != '\0');
  }
  // New texts show at the index already chosen.
  bar.SetCharCodeTexts("x|yy");
  EXPECT_EQ(bar.PanelText(0), "yy");
  // The three panels are independent.
  bar.SetSelectStateTexts("|文字|矩形");
  bar.SetSelectStateIndex(1);
  bar.SetInputStateTexts("挿入|上書き");
  bar.SetInputStateIndex(0);
  EXPECT_EQ(bar.PanelText(1), "挿入");
  EXPECT_EQ(bar.PanelText(2), "文字");
  // The panel is as wide as its widest text, whichever item is chosen, so changing the state does
  // not shift its neighbours.
  EXPECT_EQ(bar.PanelWidth(2), TextWidth(bar, "文字") + 8);
  bar.SetSelectStateIndex(0);
  EXPECT_EQ(bar.PanelText(2), "");
}

TEST_F(EditorStatusBarTest, ThePositionPanelsShowWhatTheirFlagsSay) {
  EXPECT_FALSE(PanelHasInk(bar, 3));
  // The first flag belongs to panel 3 and the second to panel 4. The numbers alone show nothing,
  // as the last call with both flags off confirms.
  bar.SetCaretInfo(true, false, 12, 3, 0, 0);
  EXPECT_TRUE(PanelHasInk(bar, 3));
  EXPECT_FALSE(PanelHasInk(bar, 4));
  bar.SetCaretInfo(true, true, 12, 3, 14, 1);
  EXPECT_TRUE(PanelHasInk(bar, 4));
  bar.SetCaretInfo(false, false, 12, 3, 14, 1);
  EXPECT_FALSE(PanelHasInk(bar, 3));
  EXPECT_FALSE(PanelHasInk(bar, 4));
}

TEST_F(EditorStatusBarTest, AnUnchangedCaretInfoRepaintsNothing) {
  TPaintRecorder recorder(bar);
  Show();
  // The first full paint has to be over, or it would be counted as a result of the calls below.
  ASSERT_TRUE(test::RunLoopUntil([&] { return recorder.painted.contains(bar.rect()); }));
  recorder.painted = {};
  // Both position panels are repainted although the second flag is off.
  bar.SetCaretInfo(true, false, 1, 1, 0, 0);
  ASSERT_TRUE(test::RunLoopUntil([&] {
    return recorder.painted.contains(bar.PanelRect(3)) && recorder.painted.contains(bar.PanelRect(4));
  }));
  EXPECT_FALSE(recorder.painted.intersects(bar.PanelRect(0)));

  // The text's own repaint tells when anything else asked for would have been painted too.
  recorder.painted = {};
  bar.SetCaretInfo(true, false, 1, 1, 0, 0);
  bar.SetText("moved");
  ASSERT_TRUE(test::RunLoopUntil([&] { return !recorder.painted.isEmpty(); }));
  EXPECT_FALSE(recorder.painted.intersects(bar.PanelRect(3)));
  EXPECT_FALSE(recorder.painted.intersects(bar.PanelRect(4)));
  EXPECT_FALSE(recorder.painted.intersects(bar.PanelRect(0)));

  recorder.painted = {};
  // The first position is the same as before, yet a change in the second repaints both panels.
  bar.SetCaretInfo(true, true, 1, 1, 1, 2);
  ASSERT_TRUE(test::RunLoopUntil([&] { return !recorder.painted.isEmpty(); }));
  EXPECT_TRUE(recorder.painted.contains(bar.PanelRect(3)));
  EXPECT_TRUE(recorder.painted.contains(bar.PanelRect(4)));
  EXPECT_FALSE(recorder.painted.intersects(bar.PanelRect(0)));
}

TEST_F(EditorStatusBarTest, TheProgressPanelGoesInBeforeTheTextAndOutAgain) {
  TPaintRecorder recorder(bar);
  Show();
  QProgressBar& control = *bar.ProgressControl();
  // While the progress bar is hidden, panel 5 is the text.
  const QRect textBefore = bar.PanelRect(5);
  ASSERT_EQ(bar.PanelCount(), 6);
  EXPECT_FALSE(control.isVisible());

  bar.SetText("ファイルを開いています");
  bar.ProgressBar().SetPosition(0);
  recorder.painted = {};
  bar.ProgressBar().SetVisible(true);
  EXPECT_EQ(bar.PanelCount(), 7);
  EXPECT_EQ(bar.TextPanel(), 6);
  // 150 is the width the progress panel has before anyone sets another.
  EXPECT_EQ(bar.PanelWidth(5), 150);
  EXPECT_EQ(bar.PanelRect(5).left(), textBefore.left());
  EXPECT_EQ(bar.PanelRect(6).left(), bar.PanelRect(5).right() + 1 + 2);
  EXPECT_TRUE(control.isVisible());
  // The control sits one pixel inside its panel on each side, and must keep doing so after the
  // width and size changes further down.
  EXPECT_EQ(control.geometry(), bar.PanelRect(5).adjusted(1, 1, -1, -1));
  ASSERT_TRUE(test::RunLoopUntil([&] { return recorder.painted.contains(bar.rect()); }));
  // A new text is painted where the text has moved to.
  recorder.painted = {};
  bar.SetText("編集中");
  ASSERT_TRUE(test::RunLoopUntil([&] { return !recorder.painted.isEmpty(); }));
  EXPECT_TRUE(recorder.painted.contains(bar.PanelRect(6)));
  EXPECT_TRUE(PanelHasInk(bar, 6));

  bar.ProgressBar().SetWidth(200);
  EXPECT_EQ(bar.PanelWidth(5), 200);
  EXPECT_EQ(control.geometry(), bar.PanelRect(5).adjusted(1, 1, -1, -1));
  bar.resize(700, bar.height());
  EXPECT_EQ(control.geometry(), bar.PanelRect(5).adjusted(1, 1, -1, -1));

  bar.ProgressBar().SetVisible(false);
  // With an empty text, any ink left in panel 5 would have to come from the progress panel that
  // was there.
  bar.SetText("");
  EXPECT_EQ(bar.PanelCount(), 6);
  EXPECT_EQ(bar.TextPanel(), 5);
  EXPECT_EQ(bar.PanelRect(5).left(), textBefore.left());
  EXPECT_FALSE(control.isVisible());
  EXPECT_FALSE(PanelHasInk(bar, 5));
  bar.SetText("done");
  EXPECT_TRUE(PanelHasInk(bar, 5));
}

TEST_F(EditorStatusBarTest, TheProgressPositionStaysInItsRange) {
  TInnerProgressBar& progress = bar.ProgressBar();
  EXPECT_EQ(progress.Min(), 0);
  EXPECT_EQ(progress.Max(), 100);
  EXPECT_EQ(progress.Position(), 0);
  // The range grows before the position is set; with the initial maximum of 100, the 200 would be
  // cut down.
  progress.SetMax(256);
  progress.SetPosition(200);
  EXPECT_EQ(bar.ProgressControl()->value(), 200);
  progress.SetPosition(300);
  EXPECT_EQ(progress.Position(), 256);
  progress.SetPosition(-5);
  EXPECT_EQ(progress.Position(), 0);
  progress.SetPosition(200);
  // Lowering the maximum below the current position pulls the position along, from 200 to 100.
  progress.SetMax(100);
  EXPECT_EQ(progress.Position(), 100);
  progress.SetMin(50);
  // 10 lies below the new minimum and becomes 50.
  progress.SetPosition(10);
  EXPECT_EQ(progress.Position(), 50);
  progress.SetWidth(-4);
  EXPECT_EQ(progress.Width(), 0);
}

TEST_F(EditorStatusBarTest, TheHeightFollowsTheFontUnlessTurnedOff) {
  const auto lineHeight = [&] { return QFontMetrics(bar.font()).height(); };
  EXPECT_EQ(bar.height(), lineHeight() + 6);
  QFont larger = bar.font();
  larger.setPixelSize(30);
  bar.setFont(larger);
  EXPECT_EQ(bar.height(), lineHeight() + 6);
  // Still the default four digits for both parts, now measured in the larger font.
  EXPECT_EQ(bar.PanelWidth(3), TextWidth(bar, "1000:") + TextWidth(bar, "1000") + 8);

  // From here a font change leaves the height as it is.
  bar.SetAutoHeight(false);
  const int kept = bar.height();
  larger.setPixelSize(12);
  bar.setFont(larger);
  EXPECT_EQ(bar.height(), kept);
  // Switching it back on fits the height at once, without waiting for the next font change.
  bar.SetAutoHeight(true);
  EXPECT_EQ(bar.height(), lineHeight() + 6);
}

TEST_F(EditorStatusBarTest, ItsActionIsUpdatedWhileTheBarIsOnScreen) {
  // A local, so it is destroyed before the bar, which belongs to the fixture. That is why the link
  // is undone at the end of the test.
  TBasicAction action;
  bar.SetAction(&action);
  EXPECT_EQ(bar.Action(), &action);
  EXPECT_FALSE(action.Showing());
  Show();
  EXPECT_TRUE(action.Showing());
  bar.hide();
  EXPECT_FALSE(action.Showing());
  bar.SetAction(nullptr);
  EXPECT_EQ(action.LinkCount(), 0);
}

}  // namespace
}  // namespace qm
