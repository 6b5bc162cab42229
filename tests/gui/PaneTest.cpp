/*
 * Drives a TPane with synthetic Qt events and direct calls, and compares what its handler heard
 * with an expected log. The fixture puts the pane in a shown parent window and attaches a recorder
 * that appends a string per callback, so one vector comparison checks content and order together.
 * Events are sent synchronously, so their entries are there as soon as the send returns. The caret
 * tests reuse the fixture without a handler and compare the pane's image with a saved copy. Mouse
 * capture lives in a shared manager, so teardown releases it to keep one test from leaking it into
 * the next.
 */
#include "platform/gui/Pane.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextCharFormat>
#include <QWheelEvent>

#include <string>
#include <vector>

#include "platform/gui/Canvas.h"
#include "platform/gui/MouseCapture.h"
#include "platform/gui/TickClock.h"
#include "platform/gui/WindowTimer.h"
#include "platform/rtl/Utf.h"
#include "tests/gui/PixelProbe.h"

namespace qm {
namespace {

using Log = std::vector<std::string>;

// Writes down what reaches it, with what the pane looked like at that moment.
class RecordingHandler : public TPaneHandler {
public:
  Log log;
  bool takeCursor = false;
  bool takeContextMenu = false;
  // A null point leaves the proposed position alone. QPoint(0, 0) counts as null, so it cannot be
  // used as a target here.
  QPoint moveContextMenuTo;
  QRgb paintColor = qRgb(255, 0, 0);
  // Sampled inside the callback: a check after the event could not tell whether the pane had the
  // focus before or after its handler ran.
  bool hadFocusAtFocusIn = false;
  QSize imageSizeAtResize;
  QRegion lastInvalid;

  void PaneResized(TPane& pane) override {
    imageSizeAtResize = pane.Image().size();
    log.push_back("resized");
  }
  void PaneFocusIn(TPane& pane) override {
    hadFocusAtFocusIn = pane.hasFocus();
    log.push_back("focus in");
  }
  void PaneFocusOut(TPane&) override { log.push_back("focus out"); }
  void PanePaint(TPane& pane, const QRegion& invalid) override {
    lastInvalid = invalid;
    TCanvas canvas(pane.Image());
    // Fills the invalid rectangles and nothing else, so a pixel outside them keeps what an earlier
    // paint left there.
    for (const QRect& r : invalid) canvas.FillRect(r, FromQColor(QColor(paintColor)));
    log.push_back("paint");
  }
  void PaneKeyDown(TPane&, TVirtualKey key, uint32_t data) override {
    // The key code is written in decimal, with the Alt bit of the key data spelled out: Alt+X
    // becomes "key down 88 alt".
    log.push_back("key down " + std::to_string(key) + ((data & kKeyDataAlt) ? " alt" : ""));
  }
  void PaneKeyUp(TPane&, TVirtualKey key, uint32_t) override { log.push_back("key up " + std::to_string(key)); }
  void PaneChar(TPane&, std::u16string_view text, uint32_t) override { log.push_back("char " + Utf16ToUtf8(text)); }
  void PaneCompositionStart(TPane&) override { log.push_back("composition start"); }
  void PaneCompositionText(TPane&, std::u16string_view text) override {
    log.push_back("composition text " + Utf16ToUtf8(text));
  }
  void PaneCompositionResult(TPane&, std::u16string_view text) override {
    log.push_back("composition result " + Utf16ToUtf8(text));
  }
  void PaneCompositionEnd(TPane&) override { log.push_back("composition end"); }
  void PaneMouseDown(TPane& pane, const TMouseInput& in) override {
    // The capture is looked up during the callback, so "captured" in the log proves that the pane
    // took it before telling the handler.
    log.push_back(std::string(in.DoubleClick ? "double " : "") + "down " + std::to_string(in.Point.x()) + "," +
                  std::to_string(in.Point.y()) + " state " + std::to_string(in.KeyState) +
                  (TCaptureManager::Instance().GetCapture() == &pane ? " captured" : ""));
  }
  void PaneMouseUp(TPane&, const TMouseInput& in) override { log.push_back("up state " + std::to_string(in.KeyState)); }
  void PaneMouseMove(TPane&, const TMouseInput& in) override {
    log.push_back("move " + std::to_string(in.Point.x()) + "," + std::to_string(in.Point.y()));
  }
  void PaneMouseWheel(TPane&, int delta, const TMouseInput&) override { log.push_back("wheel " + std::to_string(delta)); }
  bool PaneSetCursor(TPane& pane, QPoint) override {
    log.push_back("set cursor");
    // The shape is set before the answer is given; returning true tells the pane to keep it.
    if (takeCursor) pane.SetPointerShape(crIBeam);
    return takeCursor;
  }
  void PaneCaptureChanged(TPane&) override { log.push_back("capture changed"); }
  bool PaneContextMenu(TPane&, QPoint& screen, bool keyboard) override {
    log.push_back(std::string("context menu") + (keyboard ? " from keyboard" : ""));
    if (!moveContextMenuTo.isNull()) screen = moveContextMenuTo;
    return takeContextMenu;
  }
  void PaneFontChanged(TPane&) override { log.push_back("font changed"); }
  void PaneMessage(TPane&, TMessage& m) override {
    log.push_back("message " + std::to_string(m.Msg) + " " + std::to_string(m.WParam));
    // An arbitrary non-zero result, so that a test can see it travel back to the sender.
    m.Result = 9;
  }
};

// A parent that writes down context-menu requests that reach it.
class MenuParent : public QWidget {
public:
  std::vector<QPoint> requests;

protected:
  void contextMenuEvent(QContextMenuEvent* event) override { requests.push_back(event->globalPos()); }
};

class PaneTest : public testing::Test {
protected:
  void SetUp() override {
    window.resize(200, 120);
    pane = new TPane(&window);
    pane->setGeometry(10, 10, 100, 60);
    pane->SetHandler(&handler);
    window.show();
    // Drops what sizing and showing the window logged, so that each test starts from an empty log.
    handler.log.clear();
  }
  void TearDown() override { TCaptureManager::Instance().ReleaseCapture(); }

  void Send(QEvent& event) { QCoreApplication::sendEvent(pane, &event); }
  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // As in Qt's own events, button is the one that changed and buttons are those held afterwards,
    // so a left release passes LeftButton with NoButton.
    QMouseEvent event(type, at, pane->mapToGlobal(at), button, buttons, modifiers);
    Send(event);
  }

  // Declared before the window and so destroyed after it: the window deletes the pane as its
  // child, and the pane may still refer to this handler then.
  RecordingHandler handler;
  MenuParent window;
  TPane* pane = nullptr;
};

TEST_F(PaneTest, TheHandlerHearsEventsAfterThePanesOwnHandling) {
  pane->resize(120, 70);
  EXPECT_EQ(handler.imageSizeAtResize, QSize(120, 70));
  // Qt delivers focus events within the active window, so without this line setFocus would not
  // produce the "focus in" entry.
  QApplication::setActiveWindow(&window);
  pane->setFocus();
  EXPECT_TRUE(handler.hadFocusAtFocusIn);
  EXPECT_EQ(handler.log, (Log{"resized", "focus in"}));
}

TEST_F(PaneTest, InvalidPartsAreDrawnByTheHandlerIntoTheImageAndThenShown) {
  // Lets the first full paint happen, so that the rectangle invalidated next is the whole of the
  // invalid region.
  QCoreApplication::processEvents();
  handler.log.clear();
  pane->InvalidateRect(QRect(5, 5, 10, 10));
  // grab() renders the widget at once, which brings on the handler's paint without waiting for the
  // event loop.
  const QImage shown = pane->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(handler.log, Log{"paint"});
  EXPECT_TRUE(test::SamePixels(handler.lastInvalid, QRegion(5, 5, 10, 10)));
  EXPECT_EQ(shown.pixel(7, 7), qRgb(255, 0, 0));
  EXPECT_EQ(pane->Image().pixel(7, 7), qRgb(255, 0, 0));
  EXPECT_TRUE(pane->InvalidRegion().isEmpty());
}

TEST_F(PaneTest, GrowingKeepsThePictureAndInvalidatesOnlyTheNewPart) {
  // The first paint turns the whole 100 by 60 image red, which gives the old part a known colour.
  // Growing to 130 then leaves the strip from x 100 to 129 as the new part.
  QCoreApplication::processEvents();
  pane->resize(130, 60);
  EXPECT_EQ(pane->Image().pixel(50, 30), qRgb(255, 0, 0));
  EXPECT_TRUE(test::SamePixels(pane->InvalidRegion(), QRegion(100, 0, 30, 60)));
}

TEST_F(PaneTest, ScrollingTheImageReturnsWhatIsLeftToDraw) {
  // Moving the picture up by 10 leaves rows 50 to 59 with nothing to take their pixels from, so
  // they come back as the region to draw.
  EXPECT_TRUE(test::SamePixels(pane->ScrollImage(0, -10, QRect(0, 0, 100, 60)), QRegion(0, 50, 100, 10)));
}

TEST_F(PaneTest, KeysArriveAsVirtualKeysFollowedByTheTextTheyType) {
  SetKeyboardLayout(TKeyboardLayout::Japanese);
  // Ctrl+A carries the control character 1 as its text, and the pane passes that on as a character
  // after the key code.
  QKeyEvent ctrlA(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
  QKeyEvent shiftA(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, "A");
  QKeyEvent altX(QEvent::KeyPress, Qt::Key_X, Qt::AltModifier, "x");
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
  QKeyEvent menu(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier);
  for (QKeyEvent* e : {&ctrlA, &shiftA, &altX, &tab, &release, &menu}) Send(*e);
  // The release logs no character although its event carries "a". The menu key has no text, so its
  // key code 93 is followed directly by the context-menu request.
  EXPECT_EQ(handler.log, (Log{"key down 65", "char \x01", "key down 65", "char A", "key down 88 alt", "char x",
                              "key down 9", "char \t", "key up 65", "key down 93", "context menu from keyboard"}));
  // Nobody took the request, so the pane's parent gets it.
  EXPECT_EQ(window.requests.size(), 1u);
}

TEST_F(PaneTest, InputMethodEventsBecomeCompositionStartTextResultAndEnd) {
  QList<QInputMethodEvent::Attribute> none;
  QInputMethodEvent first(u"かな"_qs, none);
  QInputMethodEvent converted(u"仮名"_qs, none);
  QInputMethodEvent done(QString(), none);
  done.setCommitString(u"仮名"_qs);
  // Text committed without any composition before it, as for a plain letter. It still arrives
  // between a start and an end, so a handler can rely on the pair around a result.
  QInputMethodEvent direct(QString(), none);
  direct.setCommitString("a");
  for (QInputMethodEvent* e : {&first, &converted, &done, &direct}) Send(*e);
  EXPECT_EQ(handler.log, (Log{"composition start", "composition text かな", "composition text 仮名",
                              "composition result 仮名", "composition end", "composition start",
                              "composition result a", "composition end"}));
  EXPECT_FALSE(pane->Composing());
}

TEST_F(PaneTest, TheInputMethodIsToldWhereAndInWhichFontToCompose) {
  TLogFont font;
  // A negative height gives the character height in pixels, so -16 must come back as a pixel size
  // of 16.
  font.Height = -16;
  font.FaceName = "IPAGothic";
  pane->SetCompositionFont(font);
  pane->SetCompositionWindow(QPoint(12, 20), QRect(0, 0, 100, 60));
  EXPECT_EQ(pane->inputMethodQuery(Qt::ImCursorRectangle).toRect().topLeft(), QPoint(12, 20));
  EXPECT_EQ(pane->inputMethodQuery(Qt::ImFont).value<QFont>().pixelSize(), 16);
  EXPECT_TRUE(pane->inputMethodQuery(Qt::ImEnabled).toBool());
  pane->SetInputMethodEnabled(false);
  EXPECT_FALSE(pane->inputMethodQuery(Qt::ImEnabled).toBool());
}

TEST_F(PaneTest, ThePaneDrawsTheCompositionTextAtTheCompositionPointInsideTheArea) {
  TLogFont font;
  font.Height = -16;
  font.FaceName = "IPAGothic";
  // Antialiasing would blend the glyph edges with the colour behind them, while the counts below
  // compare exact colours.
  font.Quality = NONANTIALIASED_QUALITY;
  pane->SetCompositionFont(font);
  // Four full-width characters of 16 pixels starting at x 20 would reach x 84, so the area's right
  // edge at 60 has to cut the third one after 8 pixels.
  pane->SetCompositionWindow(QPoint(20, 10), QRect(0, 0, 60, 60));
  QTextCharFormat converting;
  converting.setBackground(QColor(0, 0, 255));
  // The format covers two characters from index 0, so the blue clause spans x 20 to 51 and the
  // third character starts at x 52 without it.
  QInputMethodEvent composing(u"漢字変換"_qs, {QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, 0, 2, converting)});
  Send(composing);
  const QImage shown = pane->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // Taken from the pane's image, away from the text. The handler fills the whole image with one
  // colour, so this pixel stands for all of it.
  const QRgb background = pane->Image().pixel(5, 5);
  // Ink and the converted clause's colour at the point, nothing beyond the area's edge.
  EXPECT_GT(test::CountColor(shown, QRect(20, 10, 32, 17), qRgb(0, 0, 255)), 0);
  EXPECT_GT(test::CountNotColor(shown, QRect(52, 10, 8, 17), background), 0);
  EXPECT_EQ(test::CountNotColor(shown, QRect(60, 0, 40, 60), background), 0);
  EXPECT_EQ(test::CountNotColor(shown, QRect(0, 0, 20, 60), background), 0);
  // The image itself, which the owner draws into, is untouched.
  EXPECT_EQ(test::CountNotColor(pane->Image(), pane->Image().rect(), background), 0);
}

TEST_F(PaneTest, APressTakesTheCaptureAndTheReleaseGivesItBackWithTheNotice) {
  // The left button counts 1 and Shift adds 4, which gives state 5. The double click comes without
  // Shift and logs 1; after the release nothing is held, so it logs 0.
  Mouse(QEvent::MouseButtonPress, QPoint(5, 6), Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
  Mouse(QEvent::MouseButtonDblClick, QPoint(5, 6), Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, QPoint(5, 6), Qt::LeftButton, Qt::NoButton);
  // The release is heard at its own point before the capture goes with its notice.
  EXPECT_EQ(handler.log, (Log{"down 5,6 state 5 captured", "double down 5,6 state 1 captured", "up state 0",
                              "capture changed"}));
  EXPECT_EQ(TCaptureManager::Instance().GetCapture(), nullptr);
}

TEST_F(PaneTest, ThePointerShapeIsAskedForBeforeEachMove) {
  handler.takeCursor = true;
  Mouse(QEvent::MouseMove, QPoint(3, 4), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(handler.log, (Log{"set cursor", "move 3,4"}));
  EXPECT_EQ(pane->cursor().shape(), Qt::IBeamCursor);
  // With the request refused, the shape set by the previous move must not linger. A cleared
  // WA_SetCursor means that the widget shows its parent's cursor again.
  handler.takeCursor = false;
  Mouse(QEvent::MouseMove, QPoint(4, 4), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(pane->PointerShape(), crDefault);
  EXPECT_FALSE(pane->testAttribute(Qt::WA_SetCursor));
}

TEST_F(PaneTest, WheelNotchesArriveInTwelfthsOfTen) {
  // The pixel delta is left empty and the angle delta is one notch towards the user; the handler
  // gets that -120 unchanged.
  QWheelEvent wheel(QPointF(5, 5), pane->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  Send(wheel);
  EXPECT_EQ(handler.log, Log{"wheel -120"});
}

TEST_F(PaneTest, AContextMenuRequestGoesToTheParentAtThePointTheHandlerChose) {
  const QPoint asked = pane->mapToGlobal(QPoint(1, 1));
  handler.moveContextMenuTo = QPoint(300, 200);
  QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, QPoint(1, 1), asked);
  Send(fromKeyboard);
  EXPECT_EQ(window.requests, std::vector<QPoint>{QPoint(300, 200)});
  // A request that the handler takes stops there, so the parent's count stays at the one from the
  // keyboard request above.
  handler.takeContextMenu = true;
  QContextMenuEvent byMouse(QContextMenuEvent::Mouse, QPoint(1, 1), asked);
  Send(byMouse);
  EXPECT_EQ(window.requests.size(), 1u);
  EXPECT_EQ(handler.log, (Log{"context menu from keyboard", "context menu"}));
}

TEST_F(PaneTest, MessagesTimersAndFontChangesReachTheHandler) {
  // The message is handled before SendMessage returns, and the 9 is the result that the recorder
  // stored in it.
  EXPECT_EQ(SendMessage(pane, WM_USER + 5, 2), 9);
  TManualTickClock clock;
  SetTimer(pane, 100, 20);
  // Advancing by exactly one interval delivers a single WM_TIMER, which is message 275 with the
  // timer id 100 as its WParam.
  clock.Advance(20);
  KillTimer(pane, 100);
  pane->setFont(QFont("IPAGothic", 20));
  EXPECT_EQ(handler.log, (Log{"message " + std::to_string(WM_USER + 5) + " 2", "message 275 100", "font changed"}));
}

TEST_F(PaneTest, AFailingHandlerLeavesThePaneWorking) {
  struct Throwing : TPaneHandler {
    // Qt does not support exceptions that leave an event handler, so the pane has to stop this one
    // before it gets back to sendEvent.
    void PaneKeyDown(TPane&, TVirtualKey, uint32_t) override { throw std::runtime_error("broken"); }
  } throwing;
  pane->SetHandler(&throwing);
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  EXPECT_NO_THROW(Send(key));
}

class CaretTest : public PaneTest {
protected:
  void SetUp() override {
    PaneTest::SetUp();
    // With no handler to paint, differences from the saved picture come from the caret alone.
    pane->SetHandler(nullptr);
    original = test::PatternImage(pane->width(), pane->height());
    // QImage shares its data until one copy is written to, so the caret's drawing leaves the
    // original as it was.
    pane->Image() = original;
  }
  QImage original;
};

TEST_F(CaretTest, ShowAndHideNestAndTheLastHideRestoresThePixels) {
  TCaret& caret = pane->Caret();
  caret.SetBlinkTime(0);
  caret.Create(2, 10);
  caret.SetPos(5, 5);
  caret.Show();
  // The second Show only raises the count. Inverting again would restore the pixels and leave the
  // changed region empty.
  caret.Show();
  EXPECT_TRUE(test::SamePixels(test::ChangedRegion(original, pane->Image()), QRegion(5, 5, 2, 10)));
  // The count goes from 2 to 1 and the caret stays; the next Hide brings it to 0 and puts the
  // pixels back.
  caret.Hide();
  EXPECT_TRUE(caret.Drawn());
  caret.Hide();
  EXPECT_EQ(pane->Image(), original);
  caret.SetPos(30, 30);
  EXPECT_EQ(pane->Image(), original);
}

TEST_F(CaretTest, AVisibleCaretMovesItsInversionAndReshapesInPlace) {
  TCaret& caret = pane->Caret();
  caret.SetBlinkTime(0);
  caret.Create(2, 10);
  caret.SetPos(5, 5);
  caret.Show();
  // The old place must be restored as well as the new one inverted, or the changed region would
  // hold two rectangles.
  caret.SetPos(40, 20);
  EXPECT_TRUE(test::SamePixels(test::ChangedRegion(original, pane->Image()), QRegion(40, 20, 2, 10)));
  // Creating again while visible keeps the position and the shown state and changes just the size.
  caret.Create(8, 10);
  EXPECT_TRUE(test::SamePixels(test::ChangedRegion(original, pane->Image()), QRegion(40, 20, 8, 10)));
  // Destroying a visible caret restores the pixels and clears the show count without a matching
  // Hide.
  caret.Destroy();
  EXPECT_EQ(pane->Image(), original);
  EXPECT_EQ(caret.ShowCount(), 0);
}

TEST_F(CaretTest, TheCaretBlinksOnItsOwnTimer) {
  TManualTickClock clock;
  TCaret& caret = pane->Caret();
  caret.SetBlinkTime(500);
  caret.Create(2, 10);
  caret.Show();
  clock.Advance(499);
  EXPECT_TRUE(caret.Drawn());
  clock.Advance(1);
  EXPECT_FALSE(caret.Drawn());
  EXPECT_EQ(pane->Image(), original);
  clock.Advance(500);
  EXPECT_TRUE(caret.Drawn());
  // Moving shows it at once and starts the period again.
  clock.Advance(500);
  // The caret went off again 1500 ms after Show, so finding it drawn here is the work of the move.
  caret.SetPos(10, 10);
  EXPECT_TRUE(caret.Drawn());
  clock.Advance(499);
  EXPECT_TRUE(caret.Drawn());
  caret.Hide();
  // Ten blink periods pass, and a hidden caret must not draw in any of them.
  clock.Advance(5000);
  EXPECT_EQ(pane->Image(), original);
  // Qt's flash time covers a whole cycle of on and off, while the blink time is the length of one
  // phase, hence the half.
  EXPECT_EQ(TCaret::SystemBlinkTime(), static_cast<uint32_t>(QApplication::cursorFlashTime() / 2));
}

}  // namespace
}  // namespace qm
