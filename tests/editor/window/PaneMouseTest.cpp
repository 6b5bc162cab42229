// Tests of the mouse on a real pane: toolkit mouse events through the binding select words,
// lines and boxes, and the pointer shape shows what a press would do.
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QTest>

#include "editor/control/CaretControler.h"
#include "editor/control/ClickAnalyzer.h"
#include "editor/control/MOXControler.h"
#include "editor/draw/BackDraw.h"
#include "editor/draw/DrawAnalyzer.h"
#include "editor/draw/EditorDrawEx.h"
#include "editor/draw/GaugeDraw.h"
#include "editor/draw/NumberDraw.h"
#include "editor/control/TokenAnalyzerStd.h"
#include "editor/window/DesktopMouseSystem.h"
#include "editor/window/PaneControlerBinding.h"
#include "editor/window/PaneDisplay.h"
#include "platform/gui/Pane.h"
#include "platform/gui/TickClock.h"
#include "tests/editor/control/KernelTestSupport.h"
#include "tests/editor/window/FixedCells.h"
#include "tests/editor/window/QtFixedFont.h"

namespace qm {
namespace {

using test::kCell;
using test::kRow;

// A shown pane of a real kernel, controller, display, caret and binding with mouse input, on
// a manual clock.
class PaneMouseTest : public ::testing::Test {
protected:
  // The kernel is handed plain pointers to the analyzer and drawers held in this fixture, so they
  // have to stay alive until the destructor takes them back. The kernel is set up and given its
  // text before the controler, the display and the binding are built on it, each taking the ones
  // before it by reference.
  PaneMouseTest() {
    kernel.SetFont(std::make_unique<test::QtFixedFont>());
    kernel.UpdateFont();
    kernel.SetReturnStyle(TReturnStyle::rsLF);
    kernel.SetTokenAnalyzer(&words);
    kernel.SetBackDraw(&back);
    kernel.SetEditorDraw(&editor);
    kernel.SetNumberDraw(&number);
    kernel.SetGaugeDraw(&gauge);
    kernel.SetDrawAnalyzer(&analyzer);
    // With this limit the tests see a word selected by the second quick click and a line by the
    // third.
    clicks.SetMaxCount(2);
    pane.show();
    pane.resize(320, 160);
    fixture.SetText(u"one two three\nfour five\nsix seven");
    controler = std::make_unique<TMOXControler>(kernel);
    display = std::make_unique<TPaneDisplay>(pane, *controler, TEditorDrawers{&editor, &back, &number, &gauge, &analyzer});
    binding = std::make_unique<TPaneControlerBinding>(pane, *controler, *display, caret);
    binding->SetMouseInput(clicks, mouseSystem);
    // Focus is delivered directly, so the binding gets it without waiting for a window system to
    // activate the pane.
    QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(&pane, &focus);
  }
  // Objects go in the reverse of the order they were built, since the binding refers to the
  // display and the controler. The kernel's pointers are then cleared, because the drawers and the
  // analyzer are declared after the kernel fixture and so are destroyed before it.
  ~PaneMouseTest() override {
    binding.reset();
    display.reset();
    controler.reset();
    kernel.SetTokenAnalyzer(nullptr);
    kernel.SetBackDraw(nullptr);
    kernel.SetEditorDraw(nullptr);
    kernel.SetNumberDraw(nullptr);
    kernel.SetGaugeDraw(nullptr);
    kernel.SetDrawAnalyzer(nullptr);
  }

  // The point lies 2 pixels into the cell, left of its middle, so it rounds to the column asked
  // for: column 5 of 8-pixel cells is 42 pixels right of the text's left edge.
  QPoint At(int row, int column) const {
    const TPaneRect& text = controler->TextRect();
    return QPoint(text.Left + column * kCell + 2, text.Top + row * kRow + 8);
  }
  // The clock moves 50 ms before each click, so clicks made in a row at one point belong to the
  // same series.
  void Click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    clock.Advance(50);
    QTest::mouseClick(&pane, Qt::LeftButton, modifiers, at);
  }
  // Qt describes a move as caused by no button and lists the left button among those held, and
  // that second value is what marks the move as part of a drag.
  void MoveWithButton(QPoint at, Qt::KeyboardModifiers modifiers) {
    QMouseEvent move(QEvent::MouseMove, at, pane.mapToGlobal(at), Qt::NoButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(&pane, &move);
  }
  // A left-button event as the toolkit delivers it.
  void Send(QEvent::Type type, QPoint at) {
    // The first value is the button that changed and the second is the set still down afterwards.
    // A press or double click has the left button in both, a move has it in the second, and a
    // release has it in the first.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, pane.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&pane, &event);
  }
  // The selection is set through the controler rather than the mouse, so no click is counted
  // before the test's own first press.
  void SelectStream(TLinePosition start, TLinePosition end) {
    TMOXSelectionInfo info;
    info.Mode = TSelectionMode::Stream;
    info.SelStart = start;
    info.SelEnd = end;
    controler->SetSelection(info);
  }
  TMOXSelectionInfo Selection() {
    TMOXSelectionInfo info;
    controler->GetSelection(info);
    return info;
  }

  // The clock comes first among the members, so it outlives the mouse system, the click analyzer
  // and the pane.
  TManualTickClock clock{1000};
  TDesktopMouseSystem mouseSystem;
  TClickAnalyzer clicks{mouseSystem};
  test::KernelFixture fixture;
  // This refers into the fixture above it, so the two must keep this order of declaration.
  TMOXKernel& kernel = *fixture.kernel;
  TTokenAnalyzerStd words;
  TEditorDrawEx editor;
  TBackDrawStd back;
  TNumberDrawStd number;
  TGaugeDrawStd gauge;
  TDrawAnalyzerStd analyzer;
  TPane pane;
  TCaretControlerStd caret{0};
  std::unique_ptr<TMOXControler> controler;
  std::unique_ptr<TPaneDisplay> display;
  std::unique_ptr<TPaneControlerBinding> binding;
};

// Column 5 falls within "two", which covers columns 4 to 6, and the end of a selection is the
// column after its last character, hence 7. The third click takes the line together with its line
// end, so that selection ends at the start of row 1.
TEST_F(PaneMouseTest, DoubleClickSelectsAWordAndTripleClickALine) {
  Click(At(0, 5));
  Click(At(0, 5));
  TMOXSelectionInfo info = Selection();
  EXPECT_EQ(info.Mode, TSelectionMode::Stream);
  EXPECT_EQ(info.SelStart, (TLinePosition{0, 4}));
  EXPECT_EQ(info.SelEnd, (TLinePosition{0, 7}));
  EXPECT_FALSE(binding->ButtonDragging()) << "the release ended the drag";

  Click(At(0, 5));
  info = Selection();
  EXPECT_EQ(info.SelStart, (TLinePosition{0, 0}));
  EXPECT_EQ(info.SelEnd, (TLinePosition{1, 0}));
  // The selected line now lies under the pointer, and the shape has to follow even though the test
  // sent no move.
  EXPECT_EQ(pane.PointerShape(), crArrow);
}

// The toolkit reports the second click of a pair as a double click, after a press of its own
// (as tests and some platforms do) or instead of it (as the X11 platform does).
TEST_F(PaneMouseTest, ASecondClickCountsOnceHoweverTheToolkitReportsIt) {
  for (const bool pressBeforeDoubleClick : {true, false}) {
    SCOPED_TRACE(pressBeforeDoubleClick ? "press, then double click" : "double click alone");
    // A long gap separates the two rounds, so the last click of one does not join the series of
    // the next.
    clock.Advance(5000);
    const QPoint at = At(0, 5);
    auto send = [&](QEvent::Type type) { Send(type, at); };
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    clock.Advance(50);
    // When both events arrive they stand for one click. Were they counted apart, the double click
    // would already be the third and would select the line instead of the word.
    if (pressBeforeDoubleClick) send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);
    TMOXSelectionInfo info = Selection();
    EXPECT_EQ(info.SelStart, (TLinePosition{0, 4}));
    EXPECT_EQ(info.SelEnd, (TLinePosition{0, 7}));
    clock.Advance(50);
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    info = Selection();
    EXPECT_EQ(info.SelStart, (TLinePosition{0, 0})) << "the third click selects the line";
    EXPECT_EQ(info.SelEnd, (TLinePosition{1, 0}));
  }
}

// The drag-and-drop loop takes the button-up of the press that started it.
TEST_F(PaneMouseTest, ADoubleClickAfterADragStartCountsAsAPress) {
  // The selection covers column 5, so the press may be the beginning of a drag of the text and the
  // 5-pixel move turns it into one.
  SelectStream({0, 0}, {0, 7});
  const QPoint at = At(0, 5);
  int drags = 0;
  // The handler gets the address of the local counter as its first argument, so the event must not
  // fire after this test's body ends.
  binding->OnStartDrag = TNotifyEvent(&drags, [](void* count, TObject*) { ++*static_cast<int*>(count); });
  Send(QEvent::MouseButtonPress, at);
  Send(QEvent::MouseMove, at + QPoint(0, 5));
  ASSERT_EQ(drags, 1);
  clock.Advance(50);
  // No release was sent since the press, and the double click comes without a press of its own. It
  // still has to count as the second click of the series, which selects the word.
  Send(QEvent::MouseButtonDblClick, at);
  const TMOXSelectionInfo info = Selection();
  EXPECT_EQ(info.SelStart, (TLinePosition{0, 4}));
  EXPECT_EQ(info.SelEnd, (TLinePosition{0, 7}));
}

TEST_F(PaneMouseTest, AReleaseInsideTheSelectionPlacesTheCaretWhereTheButtonCameUp) {
  // A press inside a selection may yet become a drag, so the selection is dropped at the release.
  // The caret goes by the release point: the press point, 2 pixels into the cell, would have given
  // column 5.
  SelectStream({0, 0}, {0, 7});
  clock.Advance(1000);
  Send(QEvent::MouseButtonPress, At(0, 5));
  // 5 pixels into the cell, with no move reported before the release: nearer column 6.
  Send(QEvent::MouseButtonRelease, At(0, 5) + QPoint(3, 0));
  const TMOXSelectionInfo info = Selection();
  EXPECT_EQ(info.Mode, TSelectionMode::None);
  EXPECT_EQ(controler->Caret(), (TLinePosition{0, 6}));
}

TEST_F(PaneMouseTest, AltDragMakesABox) {
  clock.Advance(1000);
  QTest::mousePress(&pane, Qt::LeftButton, Qt::AltModifier, At(0, 1));
  EXPECT_TRUE(binding->ButtonDragging()) << "keys wait while the button drags";
  // The box runs from the pressed cell to the cell under the moved pointer, so rows 0 to 2 and
  // columns 1 to 4 come from the two corners alone.
  MoveWithButton(At(2, 4), Qt::AltModifier);
  QTest::mouseRelease(&pane, Qt::LeftButton, Qt::AltModifier, At(2, 4));
  const TMOXSelectionInfo info = Selection();
  EXPECT_EQ(info.Mode, TSelectionMode::Box);
  EXPECT_EQ(info.SelStart, (TLinePosition{0, 1}));
  EXPECT_EQ(info.SelEnd, (TLinePosition{2, 4}));
  EXPECT_FALSE(binding->ButtonDragging());

  QTest::mousePress(&pane, Qt::LeftButton, Qt::AltModifier, At(0, 1));
  ASSERT_TRUE(binding->ButtonDragging());
  // Setting the mouse input again while the button is down must end the drag, or the binding would
  // go on holding keys back for it.
  binding->SetMouseInput(clicks, mouseSystem);
  EXPECT_FALSE(binding->ButtonDragging()) << "the drag went with the old mouse input";
  // This release pairs off the press for the toolkit and reaches a binding that has no drag left
  // to end.
  QTest::mouseRelease(&pane, Qt::LeftButton, Qt::AltModifier, At(0, 1));
}

TEST_F(PaneMouseTest, PointerIsTheArrowOverTheSelectionAndTheIBeamOverText) {
  // The selection covers "four" in row 1, so column 2 is inside it and column 7, within "five", is
  // outside. Both the pane's own shape and the Qt cursor are checked, since one could change
  // without the other.
  SelectStream({1, 0}, {1, 4});
  QTest::mouseMove(&pane, At(1, 2));
  EXPECT_EQ(pane.PointerShape(), crArrow);
  EXPECT_EQ(pane.cursor().shape(), Qt::ArrowCursor);
  QTest::mouseMove(&pane, At(1, 7));
  EXPECT_EQ(pane.PointerShape(), crIBeam);
  EXPECT_EQ(pane.cursor().shape(), Qt::IBeamCursor);
}

}  // namespace
}  // namespace qm
