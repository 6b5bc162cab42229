/*
 * Drives a pane with real Qt key, focus, wheel and input method events and checks what the binding
 * makes of them in the controller, the caret and the text. The fixture builds a kernel with its
 * drawers, and for each text a new controller, display and binding on top of it. Events go to the
 * pane, the binding turns them into commands or typed text, and results are read back from the
 * document and from two hooks that record keys and commands. The pane needs the focus before the
 * caret is attached, so opening a text ends with a focus event.
 */
#include "editor/window/PaneControlerBinding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QTest>

#include "editor/control/AutoScroller.h"
#include "editor/control/CaretControler.h"
#include "editor/control/DefaultKeyBindings.h"
#include "editor/control/FuncCode.h"
#include "editor/control/MOXControler.h"
#include "editor/draw/BackDraw.h"
#include "editor/draw/DrawAnalyzer.h"
#include "editor/draw/EditorDrawEx.h"
#include "editor/draw/GaugeDraw.h"
#include "editor/draw/NumberDraw.h"
#include "editor/window/MOXControlerClipboard.h"
#include "editor/window/PaneDisplay.h"
#include "platform/gui/Pane.h"
#include "tests/editor/control/KernelTestSupport.h"
#include "tests/editor/window/FixedCells.h"
#include "tests/editor/window/QtFixedFont.h"

namespace qm {
namespace {

using test::kCell;
using test::kRow;

// The kernel's auto-scroll, as the keys and the wheel see it.
class FakeAutoScroller : public TAutoScroller {
public:
  // No timer and no scrolling: tests set the flags themselves and look at whether the binding
  // called Stop, which clears both of them.
  void Start(int32_t, int32_t, bool, bool, TAutoScrollEvent) override { active = true; }
  void Stop() override { active = hold = false; }
  bool IsActive() const override { return active; }
  bool IsHold() const override { return hold; }
  bool active = false;
  bool hold = false;
};

struct Key {
  int key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// A focused pane of a real kernel, controller, display and caret, with the default key map.
class PaneControlerBindingTest : public ::testing::Test {
protected:
  // The fixed font makes each place in the text a multiple of kCell and kRow, which the expected
  // points rely on. The LF return style makes Enter add a single \n, as the expected texts have
  // it.
  PaneControlerBindingTest() {
    kernel.SetFont(std::make_unique<test::QtFixedFont>());
    kernel.UpdateFont();
    kernel.SetReturnStyle(TReturnStyle::rsLF);
    kernel.SetBackDraw(&back);
    kernel.SetEditorDraw(&editor);
    kernel.SetNumberDraw(&number);
    kernel.SetGaugeDraw(&gauge);
    kernel.SetDrawAnalyzer(&analyzer);
    StoreDefaultKeyBindings(kernel.KeyMap());
    pane.show();
    pane.resize(320, 160);
    Open(u"abc\ndefgh\nij");
  }
  // The binding uses the display and the controller, and the display uses the controller, so they
  // go in that order. The drawers are then taken out of the kernel, because they are declared
  // after the fixture that holds it and so are destroyed before it.
  ~PaneControlerBindingTest() override {
    binding.reset();
    display.reset();
    controler.reset();
    kernel.SetBackDraw(nullptr);
    kernel.SetEditorDraw(nullptr);
    kernel.SetNumberDraw(nullptr);
    kernel.SetGaugeDraw(nullptr);
    kernel.SetDrawAnalyzer(nullptr);
  }

  // Replaces the whole document. The old binding, display and controller are gone before the text
  // changes, and the new ones are built in the opposite order. The hooks belong to the binding and
  // have to be set again each time. The recorded keys and commands are not cleared here.
  void Open(std::u16string_view text) {
    binding.reset();
    display.reset();
    controler.reset();
    fixture.SetText(text);
    controler = std::make_unique<TMOXControler>(kernel);
    controler->SetClipboard(&clipboard);
    display = std::make_unique<TPaneDisplay>(pane, *controler, TEditorDrawers{&editor, &back, &number, &gauge, &analyzer});
    binding = std::make_unique<TPaneControlerBinding>(pane, *controler, *display, caret);
    binding->OnKeyDownHook = TControlerKeyDownEvent::Of<&PaneControlerBindingTest::KeyDownHook>(this);
    binding->OnCommandHook = TControlerCommandEvent::Of<&PaneControlerBindingTest::CommandHook>(this);
    Focus(true);
  }
  // Sent directly, so the tests do not depend on the platform giving the pane the focus.
  void Focus(bool in) {
    QFocusEvent event(in ? QEvent::FocusIn : QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(&pane, &event);
  }
  void Press(const std::vector<Key>& keys) {
    for (const Key& key : keys) QTest::keyClick(&pane, static_cast<Qt::Key>(key.key), key.modifiers);
  }
  // Selects from one place to the other and leaves the caret at the end, which is where the
  // commands that follow start from.
  void Select(TLinePosition from, TLinePosition to) {
    TMOXSelectionInfo info;
    info.Mode = TSelectionMode::Stream;
    info.SelStart = from;
    info.SelEnd = to;
    info.Caret = to;
    controler->SetSelection(info);
  }
  // Without a commit the event only shows a composition in progress. An empty preedit with a
  // commit ends it and delivers its result.
  void Compose(const QString& preedit, const QString& commit = QString()) {
    QInputMethodEvent event(preedit, {});
    if (!commit.isNull()) event.setCommitString(commit);
    QApplication::sendEvent(&pane, &event);
  }
  std::u16string Text() { return fixture.Text(); }
  void KeyDownHook(TMOXControler&, TVirtualKey key, uint32_t) { hookKeys.push_back(key); }
  void CommandHook(TMOXControler&, int32_t command) { commands.push_back(command); }

  test::KernelFixture fixture;
  // Bound from the fixture, which therefore has to be declared before it.
  TMOXKernel& kernel = *fixture.kernel;
  TEditorDrawEx editor;
  TBackDrawStd back;
  TNumberDrawStd number;
  TGaugeDrawStd gauge;
  TDrawAnalyzerStd analyzer;
  TMOXControlerClipboard clipboard;
  TPane pane;
  TCaretControlerStd caret{0};
  std::unique_ptr<TMOXControler> controler;
  std::unique_ptr<TPaneDisplay> display;
  std::unique_ptr<TPaneControlerBinding> binding;
  std::vector<TVirtualKey> hookKeys;
  std::vector<int32_t> commands;
};

struct KeyCase {
  const char* name;
  TLinePosition selStart, selEnd;  // equal: just the caret
  std::vector<Key> keys;
  std::u16string expected;
};

TEST_F(PaneControlerBindingTest, DefaultKeyMapRunsItsCommands) {
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shiftCtrl = Qt::ShiftModifier | Qt::ControlModifier;
  // Two rows traced: Ctrl+X takes "ab" and leaves "c", End goes behind it, and the paste gives
  // "cab". Ctrl+C takes "ef" from "defgh", Down and End lead behind "ij", and the paste gives
  // "ijef". In this key map Ctrl+A is redo, so the typed x comes back after Ctrl+Z has removed it.
  const KeyCase cases[] = {
      {"Enter splits the row", {0, 1}, {0, 1}, {{Qt::Key_Return}}, u"a\nbc\ndefgh\nij"},
      {"Tab inserts a tab", {0, 0}, {0, 0}, {{Qt::Key_Tab}}, u"\tabc\ndefgh\nij"},
      {"Backspace deletes back", {1, 2}, {1, 2}, {{Qt::Key_Backspace}}, u"abc\ndfgh\nij"},
      {"Delete deletes forward", {1, 2}, {1, 2}, {{Qt::Key_Delete}}, u"abc\ndegh\nij"},
      {"Ctrl+X cuts, Ctrl+V pastes", {0, 0}, {0, 2}, {{Qt::Key_X, ctrl}, {Qt::Key_End}, {Qt::Key_V, ctrl}},
       u"cab\ndefgh\nij"},
      {"Ctrl+C copies", {1, 1}, {1, 3}, {{Qt::Key_C, ctrl}, {Qt::Key_Down}, {Qt::Key_End}, {Qt::Key_V, ctrl}},
       u"abc\ndefgh\nijef"},
      {"Ctrl+Z undoes typing", {0, 3}, {0, 3}, {{Qt::Key_X}, {Qt::Key_Z, ctrl}}, u"abc\ndefgh\nij"},
      {"Ctrl+A redoes", {0, 3}, {0, 3}, {{Qt::Key_X}, {Qt::Key_Z, ctrl}, {Qt::Key_A, ctrl}}, u"abcx\ndefgh\nij"},
      {"Shift+Ctrl+U undoes Shift+Ctrl+I", {1, 0}, {1, 0}, {{Qt::Key_I, shiftCtrl}, {Qt::Key_U, shiftCtrl}},
       u"abc\ndefgh\nij"},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh document for each row, so that neither edits nor undo steps carry over.
    Open(u"abc\ndefgh\nij");
    Select(c.selStart, c.selEnd);
    // Equal ends mean a caret without a selection, so the empty selection is cleared and the keys
    // act on the caret alone.
    if (c.selStart == c.selEnd) controler->ClearSelection();
    Press(c.keys);
    EXPECT_EQ(Text(), c.expected);
  }
}

TEST_F(PaneControlerBindingTest, IndentKeyIndentsTheCaretsLine) {
  Press({{Qt::Key_Down}, {Qt::Key_I, Qt::ShiftModifier | Qt::ControlModifier}});
  const std::u16string text = Text();
  // The width of the indent is left open: the test asks just that something changed and that
  // blanks alone stand before "defgh". Without this check an unchanged text would pass the rest.
  ASSERT_NE(text, u"abc\ndefgh\nij");
  EXPECT_TRUE(text.starts_with(u"abc\n")) << "the row above stays";
  const size_t second = text.find(u"defgh");
  ASSERT_NE(second, std::u16string::npos);
  // The second row starts at 4, behind the four characters of "abc\n", so this is the part between
  // its start and its old first letter.
  EXPECT_EQ(text.substr(4, second - 4).find_first_not_of(u" \t"), std::u16string::npos) << "only blanks before it";
}

TEST_F(PaneControlerBindingTest, HooksSurroundTheCommandAndUnboundKeysRunNothing) {
  Press({{Qt::Key_F7}, {Qt::Key_Right}});
  // VK_F1 + 6 is the code of F7. The key hook hears of it although no command is bound to it,
  // while the command hook hears of the bound key alone.
  EXPECT_EQ(hookKeys, (std::vector<TVirtualKey>{VK_F1 + 6, VK_RIGHT}));
  EXPECT_EQ(commands, std::vector<int32_t>{FuncCodeValue(TFuncCode::CaretRight)}) << "F7 is bound to nothing";
  EXPECT_EQ(controler->Caret(), (TLinePosition{0, 1}));
}

struct TypeCase {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
  std::u16string expected;
};

TEST_F(PaneControlerBindingTest, OnlyPrintableKeysWithoutShortcutModifiersType) {
  const TypeCase cases[] = {
      {"a letter", 'q', Qt::NoModifier, u"qabc"},
      {"Shift types the capital", 'Q', Qt::ShiftModifier, u"Qabc"},
      {"a keypad digit", '7', Qt::KeypadModifier, u"7abc"},
      {"unbound Ctrl types nothing", 'q', Qt::ControlModifier, u"abc"},
      {"Alt types nothing", 'q', Qt::AltModifier, u"abc"},
      {"Ctrl+Alt types nothing", 'q', Qt::ControlModifier | Qt::AltModifier, u"abc"},
      {"Escape types nothing", Qt::Key_Escape, Qt::NoModifier, u"abc"},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Open(u"abc");
    // Characters go through the char overload, which keeps q and Q apart. Escape has a Qt key code
    // far above 0x80 that would not fit in a char, so it needs the Qt::Key overload.
    if (c.key < 0x80)
      QTest::keyClick(&pane, static_cast<char>(c.key), c.modifiers);
    else
      QTest::keyClick(&pane, static_cast<Qt::Key>(c.key), c.modifiers);
    EXPECT_EQ(Text(), c.expected);
  }
}

TEST_F(PaneControlerBindingTest, InsertKeySwitchesToOverwriteWithItsCaret) {
  Press({{Qt::Key_Insert}});
  EXPECT_EQ(controler->InputMode(), TInputMode::Overwrite);
  EXPECT_EQ(caret.Style(), TCaretStyle::Overwrite) << "the caret shows the mode at once";
  QTest::keyClicks(&pane, "xy");
  // From the start of the row, x and y replace a and b and leave the c.
  EXPECT_EQ(Text(), u"xyc\ndefgh\nij");
  Press({{Qt::Key_Insert}});
  EXPECT_EQ(caret.Style(), TCaretStyle::Insert);
}

TEST_F(PaneControlerBindingTest, DisabledViewAndButtonDragIgnoreKeys) {
  binding->SetViewEnabled(false);
  Press({{Qt::Key_X}, {Qt::Key_Delete}});
  binding->SetViewEnabled(true);
  binding->SetButtonDragging(true);
  Press({{Qt::Key_X}, {Qt::Key_Delete}});
  EXPECT_EQ(Text(), u"abc\ndefgh\nij");
  // Blocked keys stop before the key hook, not just before the edit.
  EXPECT_TRUE(hookKeys.empty());
  binding->SetButtonDragging(false);
  Press({{Qt::Key_Delete}});
  // The last Delete removes the a at the very start, so the blocked keys did not move the caret
  // either.
  EXPECT_EQ(Text(), u"bc\ndefgh\nij");
}

TEST_F(PaneControlerBindingTest, RunningAutoScrollKeepsShiftAndCtrlAndStopsForOtherKeys) {
  FakeAutoScroller scroller;
  binding->SetAutoScroller(&scroller);
  scroller.active = true;
  // Shift and Ctrl pressed alone neither end the scroll nor reach the key hook.
  Press({{Qt::Key_Shift}, {Qt::Key_Control}});
  EXPECT_TRUE(scroller.active);
  EXPECT_TRUE(hookKeys.empty());
  Press({{Qt::Key_Delete}});
  EXPECT_FALSE(scroller.active);
  EXPECT_EQ(Text(), u"bc\ndefgh\nij") << "the key is then handled";

  scroller.active = scroller.hold = true;
  QTest::mouseMove(&pane, QPoint(40, 40));
  // An angle of 120 is one notch of a usual wheel.
  QWheelEvent wheel(QPointF(40, 40), pane.mapToGlobal(QPointF(40, 40)), {}, QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&pane, &wheel);
  EXPECT_FALSE(scroller.active) << "the wheel ends a held auto-scroll";
}

TEST_F(PaneControlerBindingTest, CtrlAloneIsTrackedUntilReleasedOrFocusGoes) {
  QTest::keyPress(&pane, Qt::Key_Control);
  EXPECT_TRUE(binding->CtrlTracking());
  QTest::keyRelease(&pane, Qt::Key_Control);
  EXPECT_FALSE(binding->CtrlTracking());
  QTest::keyPress(&pane, Qt::Key_Shift);
  // Shift is already down when Ctrl comes, and that alone keeps the tracking from starting.
  QTest::keyPress(&pane, Qt::Key_Control, Qt::ShiftModifier);
  EXPECT_FALSE(binding->CtrlTracking()) << "Ctrl with Shift is no link gesture";
  QTest::keyRelease(&pane, Qt::Key_Control, Qt::ShiftModifier);
  QTest::keyRelease(&pane, Qt::Key_Shift);
  QTest::keyPress(&pane, Qt::Key_Control);
  // The focus goes while Ctrl is still held, so the tracking has to end without a key release.
  Focus(false);
  EXPECT_FALSE(binding->CtrlTracking());
  QTest::keyRelease(&pane, Qt::Key_Control);
}

TEST_F(PaneControlerBindingTest, TypingHidesThePointerWhenAskedExceptForModifierAndMenuKeys) {
  kernel.Options.AutoHideCursor = true;
  // Each key is paired with whether it hides the pointer. The two Super keys differ: the left one
  // leaves the pointer alone and the right one hides it, like an ordinary key.
  const std::pair<int, bool> keys[] = {{Qt::Key_Shift, false}, {Qt::Key_Alt, false}, {Qt::Key_Super_L, false},
                                       {Qt::Key_Menu, false},  {Qt::Key_Super_R, true}, {Qt::Key_Right, true}};
  for (const auto& [key, hides] : keys) {
    SCOPED_TRACE(key);
    // Set again on each pass, since a pointer hidden by one key would otherwise still be hidden
    // for the next.
    pane.SetPointerShape(crIBeam);
    QTest::keyPress(&pane, static_cast<Qt::Key>(key));
    QTest::keyRelease(&pane, static_cast<Qt::Key>(key));
    EXPECT_EQ(pane.PointerShape() == crNone, hides);
  }
  kernel.Options.AutoHideCursor = false;
  pane.SetPointerShape(crIBeam);
  Press({{Qt::Key_Right}});
  EXPECT_EQ(pane.PointerShape(), crIBeam);
}

TEST_F(PaneControlerBindingTest, CompositionResultIsOneTypingStepAtTheCaret) {
  for (const TInputMode mode : {TInputMode::Insert, TInputMode::Overwrite}) {
    SCOPED_TRACE(mode == TInputMode::Insert ? "insert" : "overwrite");
    Open(u"abc\ndefgh\nij");
    controler->SetInputMode(mode);
    // Moves to the start of the second row, so the caret rectangle is expected at the left of the
    // text area and one kRow down.
    Press({{Qt::Key_Down}});
    Compose(QString::fromUtf16(u"\u304B\u306A"));
    EXPECT_TRUE(binding->Composing());
    EXPECT_FALSE(caret.Visible()) << "the composition stands in the caret's place";
    EXPECT_EQ(pane.inputMethodQuery(Qt::ImCursorRectangle).toRect().topLeft(),
              QPoint(controler->TextRect().Left, controler->TextRect().Top + kRow));
    EXPECT_EQ(Text(), u"abc\ndefgh\nij") << "nothing is typed while composing";
    Compose(QString(), QString::fromUtf16(u"\u65E5\u672C\u8A9E\u3067\u3059"));
    EXPECT_FALSE(binding->Composing());
    EXPECT_TRUE(caret.Visible());
    // Inserting puts the five characters before "defgh"; overwriting replaces its five letters one
    // for one. The caret ends at column 5 either way.
    EXPECT_EQ(Text(), mode == TInputMode::Insert ? u"abc\n\u65E5\u672C\u8A9E\u3067\u3059defgh\nij"
                                                 : u"abc\n\u65E5\u672C\u8A9E\u3067\u3059\nij");
    EXPECT_EQ(controler->Caret(), (TLinePosition{1, 5}));
    // A single Ctrl+Z must bring back the text as it was, including the letters that were
    // overwritten.
    Press({{Qt::Key_Z, Qt::ControlModifier}});
    EXPECT_EQ(Text(), u"abc\ndefgh\nij") << "one undo takes all five";
  }
}

TEST_F(PaneControlerBindingTest, FocusBringsTheCaretAndTakesItAway) {
  EXPECT_TRUE(caret.Attached());
  EXPECT_TRUE(caret.Visible());
  Focus(false);
  EXPECT_FALSE(caret.Attached());
  EXPECT_EQ(controler->CaretControler(), nullptr);
  // The fixture has already focused the pane once, so this is the second time the caret is brought
  // in; a show left over from the first would make the count 2.
  Focus(true);
  EXPECT_TRUE(caret.Visible());
  EXPECT_EQ(caret.ShowCount(), 1) << "one show, however often the focus came";
}

TEST_F(PaneControlerBindingTest, KeyboardContextMenuOpensAtTheCaretInsideTheTextArea) {
  const TPaneRect& text = controler->TextRect();
  for (const auto& [caretAt, expected] :
       {std::pair{TLinePosition{1, 3}, QPoint(text.Left + 3 * kCell, text.Top + kRow)},
        std::pair{TLinePosition{2, 2}, QPoint(text.Left + 2 * kCell, text.Top + 2 * kRow)}}) {
    controler->MoveCaretTo(caretAt, false);
    // A value that no correct answer gives, so a point left untouched would be noticed.
    QPoint screen(-1, -1);
    // For a menu asked for by key the point is replaced with the caret's place in screen
    // coordinates: column times kCell and row times kRow from the corner of the text area.
    EXPECT_FALSE(binding->PaneContextMenu(pane, screen, true));
    EXPECT_EQ(screen, pane.mapToGlobal(expected));
  }
  QPoint clicked(5, 5);
  binding->PaneContextMenu(pane, clicked, false);
  EXPECT_EQ(clicked, QPoint(5, 5)) << "a click's own point stays";
}

TEST_F(PaneControlerBindingTest, CaretAnchorStaysWithinTheTextArea) {
  Open(std::u16string(200, u'w'));
  controler->MoveCaretTo({0, 200}, false);
  // Scrolls back to the start of the row while the caret stays at column 200, which leaves it
  // beyond the right edge.
  controler->ScrollBy(-1000, 0);
  const QPoint anchor = binding->CaretAnchor();
  // Right itself lies outside the area, so the last column inside it is Right - 1. The caret is on
  // the first row, so its y is the top and needs no adjusting.
  EXPECT_EQ(anchor.x(), controler->TextRect().Right - 1);
  EXPECT_EQ(anchor.y(), controler->TextRect().Top);
}

}  // namespace
}  // namespace qm
