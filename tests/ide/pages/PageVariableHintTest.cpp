// A source page's variable hint: asked for the variable under the pointer while hints are
// available, shown under the variable's word in the window the hint's owner chose.
#include "ide/pages/PageVariableHint.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>

#include <string>
#include <vector>

#include "editor/control/MOXView.h"
#include "editor/window/MOXPane.h"
#include "editor/window/MOXWindowEx.h"
#include "ide/pages/EditorFrame.h"
#include "platform/gui/HintInfo.h"
#include "tests/ide/pages/SourcePageSupport.h"

namespace qm {
namespace {

// Checks when a source page asks for a variable hint and where the hint then appears. SetUp
// installs the recorder as the hint's owner, and RestOn sends a tooltip event to a pane of the
// page. If the page asks, Prepare notes the expression and fills in the hint, so the tests read
// recorder.asked and the shown window afterwards. TearDown has to cancel the hint and unhook the
// recorder, since both would otherwise reach into the next test.
class PageHintRecorder : public TPageVariableHint {
public:
  bool Available() const override { return available; }
  bool Prepare(const std::u16string& expression, THintInfo& info) override {
    asked.push_back(expression);
    info.HintStr = "x";
    info.HintWindowClass = [] { return std::make_unique<THintWindow>(); };
    return true;
  }
  bool available = true;
  std::vector<std::u16string> asked;
};

class PageVariableHintTest : public testing::Test, public test::TSourcePageTestBase {
protected:
  void SetUp() override { SetPageVariableHint(&recorder); }
  void TearDown() override {
    CancelHint();
    SetPageVariableHint(nullptr);
  }
  // Rests the pointer on the page's text at pos; the word's rectangle in the pane.
  static TPaneRect RestOn(TEditorFrame& page, TLinePosition start, TLinePosition end) {
    TMOXView& view = *page.MOXWindowEx1().GetView(3);
    TPaneRect word;
    EXPECT_TRUE(view.PosToRect(start, end, word));
    TMOXPane& pane = *page.MOXWindowEx1().GetMOXPane(3);
    // Two pixels in from the word's top left corner, so the point lies within the word and not on
    // its edge.
    const QPoint point(word.Left + 2, word.Top + 2);
    QHelpEvent request(QEvent::ToolTip, point, pane.mapToGlobal(point));
    // sendEvent returns only after the pane has handled the event, so recorder.asked is up to date
    // when RestOn returns.
    QApplication::sendEvent(&pane, &request);
    return word;
  }

  PageHintRecorder recorder;
};

TEST_F(PageVariableHintTest, TheVariableUnderThePointerIsShownUnderItsWord) {
  const auto page = NewPage("/tmp/hint.pl", u"print $name;\n");
  // "print " takes offsets 0 to 5, so $name starts at 6 and ends before 11.
  const TPaneRect word = RestOn(*page, {0, 6}, {0, 11});
  EXPECT_EQ(recorder.asked, (std::vector<std::u16string>{u"$name"}));
  THintWindow* window = ShownHintWindow();
  ASSERT_NE(window, nullptr);
  TMOXPane& pane = *page->MOXWindowEx1().GetMOXPane(3);
  EXPECT_EQ(window->geometry().topLeft(), pane.mapToGlobal(QPoint(word.Left, word.Bottom)));
}

TEST_F(PageVariableHintTest, NoHintWhenUnavailableOffAVariableOrOutsidePerl) {
  const auto page = NewPage("/tmp/hint.pl", u"print $name;\n");
  recorder.available = false;
  RestOn(*page, {0, 6}, {0, 11});
  // Hints are available again, so the next rest goes unasked only because offsets 0 to 5 cover
  // print, which is no variable.
  recorder.available = true;
  RestOn(*page, {0, 0}, {0, 5});
  EXPECT_TRUE(recorder.asked.empty());
  EXPECT_EQ(ShownHintWindow(), nullptr);
  // The text and range are those that gave a hint in the first test; only the file's extension
  // differs.
  const auto text = NewPage("/tmp/hint.txt", u"print $name;\n");
  RestOn(*text, {0, 6}, {0, 11});
  EXPECT_TRUE(recorder.asked.empty());
}

}  // namespace
}  // namespace qm
