// Tool buttons on a real toolbar in a window, pressed with the mouse: groups, the void click, a
// release outside, the drop-down arrow, captions, the style by site, actions, and the drags of
// customising.
#include "ui/NeoToolButton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/Action.h"
#include "platform/gui/DockPreview.h"
#include "platform/gui/DragManager.h"
#include "platform/gui/MouseCapture.h"
#include "platform/gui/PopupMenu.h"
#include "ui/NeoToolBar.h"

namespace qm {
namespace {

// The fixture puts two 400 by 40 toolbars in one window, at y 0 and y 100, so y 40 to 99 is bare
// window where tests can press or drop off any toolbar. Mouse events go to the native window
// rather than to a widget, so Qt's routing and the mouse capture take part. Clicks collects the
// name of each button whose OnClick ran, in order.
class NeoToolButtonFixture : public testing::Test {
protected:
  void SetUp() override {
    window.setGeometry(40, 40, 400, 200);
    for (int i = 0; i < 2; ++i) {
      bars[i] = new TNeoToolBar(nullptr, &window);
      bars[i]->setGeometry(0, 100 * i, 400, 40);
      bars[i]->SetStyle(TNTBStyle::Horizon);
      bars[i]->setObjectName(i == 0 ? "upper" : "lower");
      bars[i]->DockSite = true;
    }
    window.show();
    // The helpers send their events to windowHandle(), which exists only once the window has been
    // made native, so no test may start before this wait succeeds.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  // Undoes what outlives a test: the customising flag is static, and the drag manager, the capture
  // manager and Qt's mouse button state are shared by the whole process.
  void TearDown() override {
    TNeoToolButton::SetCustomizing(false);
    // Escape has to come before the mouse release below, because a release during a running drag
    // is a drop and would move or delete a button.
    if (TDragManager::Instance().DragSource()) QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    if (QGuiApplication::mouseButtons() != Qt::NoButton) QTest::mouseRelease(window.windowHandle(), Qt::LeftButton);
    TCaptureManager::Instance().ReleaseCapture();
  }

  // Makes a button and hands it to a toolbar, which becomes its parent and so frees it along with
  // the window. Style, name and handler are set before AddButton, so the first layout already sees
  // the right style.
  TNeoToolButton* Add(TToolButtonStyle style, int bar = 0, const std::string& name = "") {
    auto* button = new TNeoToolButton;
    button->SetStyle(style);
    button->setObjectName(QString::fromStdString(name));
    // The event is a pair of object pointer and function without captures, so the fixture travels
    // as self and is cast back inside.
    button->OnClick = TNeoToolButton::TNotifyEvent(this, [](void* self, TObject* sender) {
      static_cast<NeoToolButtonFixture*>(self)->clicks.push_back(
          dynamic_cast<TNeoToolButton*>(sender)->objectName().toStdString());
    });
    bars[bar]->AddButton(button);
    return button;
  }
  // A point of a widget in the window's coordinates.
  QPoint At(const QWidget* widget, QPoint point) const { return widget->mapTo(&window, point); }
  // The point is in the widget's own coordinates but may lie outside it: {5, 60} is below a button
  // 22 high, which is how the tests release or move off a button.
  void Press(const QWidget* widget, QPoint point) {
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, At(widget, point));
  }
  void Release(const QWidget* widget, QPoint point) {
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, At(widget, point));
  }
  // The point {5, 5} is on the button part even for a drop-down button, whose arrow starts at 23
  // or further right.
  void Click(const QWidget* widget) {
    Press(widget, {5, 5});
    Release(widget, {5, 5});
  }
  // Joins the object names in toolbar order, so one-letter names spell the order, as in "bac".
  // Hidden controls are included, because ButtonCount counts them too.
  std::string Names(const TCustomNeoToolBar& bar) const {
    std::string names;
    for (int i = 0; i < bar.ButtonCount(); ++i) names += bar.Buttons(i)->objectName().toStdString();
    return names;
  }

  QWidget window;
  // Plain pointers: the window is the parent of both toolbars and frees them.
  TNeoToolBar* bars[2] = {};
  std::vector<std::string> clicks;
};

// The kinds "cccbcncc" at indexes 0 to 7 give three runs: 0 to 2, then 4 alone, then 6 and 7. The
// plain button at 3 and the ungrouped check at 5 separate them, and a button going down may raise
// only others in its own run.
TEST_F(NeoToolButtonFixture, AGroupedCheckButtonGoingDownReleasesOnlyItsRunOfGroupedCheckButtons) {
  std::vector<TNeoToolButton*> buttons;
  // c: grouped check; n: check not grouped; b: grouped plain button.
  for (char kind : std::string("cccbcncc")) {
    TNeoToolButton* button = Add(kind == 'b' ? TToolButtonStyle::Button : TToolButtonStyle::Check);
    button->SetGrouped(kind != 'n');
    buttons.push_back(button);
  }
  // One digit for each button in toolbar order, 1 for down, so one string comparison also catches
  // a button outside the run that changed by mistake.
  auto downs = [&] {
    std::string text;
    for (TNeoToolButton* button : buttons) text += button->Down() ? '1' : '0';
    return text;
  };
  // One button of each run plus the ungrouped 5, so none of these four releases another and all of
  // them are down at the start.
  for (int i : {0, 4, 5, 7}) buttons[static_cast<size_t>(i)]->SetDown(true);
  EXPECT_EQ(downs(), "10001101");
  buttons[2]->SetDown(true);
  EXPECT_EQ(downs(), "00101101") << "the first of the run goes up; the plain button ends the run";
  // Index 6 raises 7, its only neighbour in the run, while 5 and 4 beyond the break stay down.
  buttons[6]->SetDown(true);
  EXPECT_EQ(downs(), "00101110") << "the check button that is not grouped ends the run";
  // Outside the group, 7 can go down while 6 stays down. That gives two adjacent down buttons, a
  // state the group itself would not allow, ready for the regrouping below.
  buttons[7]->SetGrouped(false);
  buttons[7]->SetDown(true);
  EXPECT_EQ(downs(), "00101111");
  // The button that joins keeps its state and the others give way: 7 stays down and 6 comes up.
  buttons[7]->SetGrouped(true);
  EXPECT_EQ(downs(), "00101101") << "becoming grouped releases the group too";
}

// Without AllowAllUp a click can put a check button down but not raise it again, and such a click
// must not reach OnClick either, or the handler would act on a change that did not happen.
TEST_F(NeoToolButtonFixture, ClickingADownCheckButtonWithoutAllowAllUpIsVoid) {
  TNeoToolButton* check = Add(TToolButtonStyle::Check, 0, "check");
  Click(check);
  EXPECT_TRUE(check->Down());
  EXPECT_EQ(clicks, std::vector<std::string>{"check"});
  Click(check);
  EXPECT_TRUE(check->Down()) << "it stays down";
  EXPECT_EQ(clicks.size(), 1u) << "and no click is raised";
  // PressedLook belongs to the mouse press and Down to the button's state, so after the release
  // the first is false while the second is still true.
  EXPECT_FALSE(check->PressedLook());
  // With AllowAllUp the same click toggles the button up and is raised as a second click.
  check->SetAllowAllUp(true);
  Click(check);
  EXPECT_FALSE(check->Down());
  EXPECT_EQ(clicks.size(), 2u);
}

// A press is tracked until the release, wherever the pointer goes meanwhile. Only the place of the
// release decides between a click and nothing, and the check style is included because a click
// would also change its Down.
TEST_F(NeoToolButtonFixture, ReleasingOutsideAfterAPressRaisesNoClickAndLeavesDownAsItWas) {
  for (TToolButtonStyle style : {TToolButtonStyle::Button, TToolButtonStyle::Check}) {
    SCOPED_TRACE(static_cast<int>(style));
    TNeoToolButton* button = Add(style, 0, "b");
    Press(button, {5, 5});
    EXPECT_TRUE(button->PressedLook());
    EXPECT_TRUE(button->Tracking());
    EXPECT_EQ(bars[0]->PressedButton(), button);
    // The move leaves the button without ending the press, so only the look changes.
    QTest::mouseMove(window.windowHandle(), At(button, {5, 60}));
    EXPECT_FALSE(button->PressedLook()) << "the face comes up while the pointer is outside";
    // Coming back inside before the release brings the pressed look back, which shows that the
    // press was still being tracked.
    QTest::mouseMove(window.windowHandle(), At(button, {5, 6}));
    EXPECT_TRUE(button->PressedLook());
    Release(button, {5, 60});
    EXPECT_FALSE(button->Down());
    EXPECT_FALSE(button->PressedLook());
    EXPECT_FALSE(button->Tracking());
    EXPECT_TRUE(clicks.empty());
    // Deleting the button takes it off the toolbar, so the button of the next round stands alone
    // at the left edge as well.
    delete button;
  }
}

// The arrow is a separate part that acts only when there is a menu to open. Without one the press
// must not be tracked, or the release would count as a click on the button.
TEST_F(NeoToolButtonFixture, APressOnTheArrowOfADropDownButtonWithoutAMenuDoesNothing) {
  TNeoToolButton* drop = Add(TToolButtonStyle::DropDown, 0, "drop");
  // The button part is 23 wide and the arrow 11, so x 28 below falls on the arrow, which covers 23
  // to 33.
  ASSERT_EQ(drop->width(), 23 + 11);
  Press(drop, {28, 5});
  EXPECT_FALSE(drop->DropdownPressed());
  EXPECT_FALSE(drop->Tracking());
  EXPECT_EQ(bars[0]->PressedButton(), nullptr);
  Release(drop, {28, 5});
  EXPECT_TRUE(clicks.empty());
  Click(drop);
  EXPECT_EQ(clicks, std::vector<std::string>{"drop"}) << "the button part clicks";

  auto menu = std::make_unique<TPopupMenu>();
  auto* item = new TMenuItem(menu.get());
  item->SetCaption("x");
  menu->Items().Add(item);
  drop->SetDropdownMenu(menu.get());
  // The press returns while the menu is still open, so the test can look at the pressed arrow and
  // then close the menu itself.
  Press(drop, {28, 5});
  EXPECT_TRUE(drop->DropdownPressed());
  EXPECT_TRUE(menu->Menu()->isVisible());
  menu->Menu()->hide();
  EXPECT_FALSE(drop->DropdownPressed()) << "the arrow comes up when the menu closes";
  // The button state held since the press has to be ended by hand, as the menu was closed without
  // a mouse event.
  Release(drop, {28, 5});
  // The button holds the menu without owning it, so it has to forget the pointer when the menu is
  // freed first.
  menu.reset();
  EXPECT_EQ(drop->DropdownMenu(), nullptr) << "the freed menu is let go";
}

// ButtonWidth and ButtonHeight are the values asked for, while ActualButtonWidth and
// ActualButtonHeight are what captions make of them. Layout and the arrow test must use the actual
// ones, and the asked values must survive to be used again once captions are off.
TEST_F(NeoToolButtonFixture, WithCaptionsTheArrowStartsAtTheMeasuredButtonWidthAndThePropertiesKeepTheirValues) {
  bars[0]->SetShowCaptions(true);
  TNeoToolButton* drop = Add(TToolButtonStyle::DropDown, 0, "drop");
  // The long caption sets the measured width for the whole toolbar, so the plain button is widened
  // too although its own caption is empty.
  drop->SetCaption("とても長いキャプション");
  TNeoToolButton* plain = Add(TToolButtonStyle::Button, 0, "plain");
  plain->SetAutoSize(true);
  plain->SetStyle(TToolButtonStyle::Check);
  EXPECT_EQ(bars[0]->ButtonWidth(), 23);
  EXPECT_EQ(bars[0]->ButtonHeight(), 22);
  const int actual = bars[0]->ActualButtonWidth();
  // A width above 40 keeps x 30 below clearly inside the button part.
  ASSERT_GT(actual, 40);
  EXPECT_EQ(drop->width(), actual + 11);
  EXPECT_EQ(plain->width(), actual);
  EXPECT_GT(bars[0]->ActualButtonHeight(), 0);
  // With the plain width of 23 the arrow would cover 23 to 33 and x 30 would hit it, so this fails
  // if OnArrowPart goes by the property instead of the measured width.
  EXPECT_FALSE(drop->OnArrowPart(30)) << "well inside the captioned button part";
  EXPECT_TRUE(drop->OnArrowPart(actual));
  Click(drop);
  EXPECT_EQ(clicks, std::vector<std::string>{"drop"});
  bars[0]->SetShowCaptions(false);
  EXPECT_EQ(bars[0]->ActualButtonWidth(), 23) << "later layouts use the properties again";
  EXPECT_EQ(plain->size(), QSize(23, 22));
}

// Docking sets the style from two values: top and bottom give one row and left and right one
// column, while TAlign::None depends on the floating flag, Vertical when docked and Variable when
// floating.
TEST_F(NeoToolButtonFixture, TheStyleFollowsTheSiteTheToolbarIsDockedInto) {
  struct Row {
    const char* name;
    TAlign align;
    bool floating;
    TNTBStyle style;
  };
  const Row rows[] = {
      {"top", TAlign::Top, false, TNTBStyle::Horizon},     {"bottom", TAlign::Bottom, false, TNTBStyle::Horizon},
      {"left", TAlign::Left, false, TNTBStyle::Vertical},  {"right", TAlign::Right, false, TNTBStyle::Vertical},
      {"other", TAlign::None, false, TNTBStyle::Vertical}, {"floating", TAlign::None, true, TNTBStyle::Variable},
  };
  // One toolbar goes through all the rows, so each docking has to replace the style left by the
  // one before.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    bars[0]->DockedInto(row.align, row.floating);
    EXPECT_EQ(bars[0]->Style(), row.style);
  }
}

// Linking takes over the action's caption, checked state and image at once, later changes are
// passed on, and a click on the button executes the action. The action is a local, so it is
// destroyed before the button, which the fixture's window owns.
TEST_F(NeoToolButtonFixture, AButtonFollowsItsActionAndRunsIt) {
  TAction action;
  action.SetCaption("保存");
  action.SetChecked(true);
  action.SetImageIndex(4);
  int runs = 0;
  // The counter's address stands in for the object of the event, so the function needs no capture.
  action.OnExecute = TBasicAction::TNotifyEvent(&runs, [](void* counter, TObject*) { ++*static_cast<int*>(counter); });
  auto* button = new TNeoToolButton;
  bars[0]->AddButton(button);
  button->SetAction(&action);
  EXPECT_EQ(button->Caption(), "保存");
  EXPECT_TRUE(button->Down());
  EXPECT_EQ(button->ImageIndex(), 4);
  action.SetEnabled(false);
  EXPECT_FALSE(button->Enabled());
  // Enabled again before the click, since a disabled button would not take it.
  action.SetEnabled(true);
  Click(button);
  EXPECT_EQ(runs, 1);
  // While customising a click selects or drags nothing here and must not execute the action, so
  // the count stays at 1.
  TNeoToolButton::SetCustomizing(true);
  Click(button);
  EXPECT_EQ(runs, 1) << "customising runs nothing";
  EXPECT_FALSE(button->Indeterminate());
  button->SetIndeterminate(true);
  EXPECT_FALSE(button->Indeterminate());
}

// A button made for a command (as the customise dialog makes one to drag) is on no toolbar yet:
// its action must not show it as a window of its own, and a toolbar it joins shows it.
TEST_F(NeoToolButtonFixture, AButtonOnNoToolbarYetStaysNoWindowUntilAToolbarShowsIt) {
  TAction action;
  action.SetCaption("保存");
  // The hidden round starts with Visible false, so the action turns Visible back to true, which is
  // the change that could show a button without a parent as a separate window.
  for (const bool hiddenFirst : {false, true}) {
    SCOPED_TRACE(hiddenFirst ? "hidden first" : "fresh");
    auto* button = new TNeoToolButton;
    if (hiddenFirst) button->SetVisible(false);
    button->SetAction(&action);
    EXPECT_FALSE(button->isVisible());
    // Visible() is the button's own wish and isVisible() is what Qt shows, and until a toolbar
    // takes the button the two differ.
    EXPECT_TRUE(button->Visible());
    bars[0]->AddButton(button);
    EXPECT_FALSE(button->isWindow());
    EXPECT_FALSE(button->isHidden());
    action.SetVisible(false);
    EXPECT_TRUE(button->isHidden());
    action.SetVisible(true);
    // The toolbar is left empty for the second round, and the button goes before the action it is
    // linked to.
    delete button;
  }
}

TEST_F(NeoToolButtonFixture, TheHotLookFollowsThePointerOnAFlatToolbarButNotWhileCustomising) {
  bars[0]->SetFlat(true);
  TNeoToolButton* button = Add(TToolButtonStyle::Button, 0, "hot");
  // The hot state is set directly instead of by moving the pointer, so the test depends on no
  // enter or leave events.
  button->SetHot(true);
  EXPECT_TRUE(button->MouseInControl());
  Click(button);
  EXPECT_TRUE(button->MouseInControl()) << "released inside, still hot";
  // The release decides the hot look again from the pointer's place, so {5, 60}, below the button,
  // ends it without a separate leave.
  Press(button, {5, 5});
  Release(button, {5, 60});
  EXPECT_FALSE(button->MouseInControl()) << "released outside, not hot";
  TNeoToolButton::SetCustomizing(true);
  button->SetHot(true);
  EXPECT_FALSE(button->MouseInControl());
  // The toolbar is made raised and customising is switched off, so the raised look is the only
  // thing left that can refuse the hot state.
  bars[0]->SetFlat(false);
  TNeoToolButton::SetCustomizing(false);
  button->SetHot(true);
  EXPECT_FALSE(button->MouseInControl()) << "no hot look on a raised toolbar without hot pictures";
}

// A customising drag from button `from` to a point of the window, released there.
class NeoToolButtonCustomizing : public NeoToolButtonFixture {
protected:
  void SetUp() override {
    NeoToolButtonFixture::SetUp();
    // The offscreen platform activates every window it shows, the drag preview too, which would
    // take the capture from the first drag; with a window manager the preview never activates.
    TDockPreview::Show(QRect(0, 0, 1, 1), true);
    TDockPreview::Hide();
    // Lets the activation caused by the preview arrive now, before a test begins its first drag.
    QApplication::processEvents();
  }
  // The first move goes just past Qt's start distance, so the press turns into a drag, and the
  // second brings it to the target. Coming after the press on a button, the points must be in
  // window coordinates, since the target may be another toolbar or none.
  void DragTo(TNeoToolButton* from, QPoint windowPoint) {
    QWindow* handle = window.windowHandle();
    Press(from, {5, 5});
    QTest::mouseMove(handle, At(from, {5, 5 + QApplication::startDragDistance() + 3}));
    QTest::mouseMove(handle, windowPoint);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, windowPoint);
  }
};

// The buttons are 23 wide, so each place follows from the x: in the first drop b covers 23 to 45
// and the pointer is at 36, right of its middle, so a lands after b.
TEST_F(NeoToolButtonCustomizing, AButtonDroppedOnAToolbarIsInsertedWhereItFalls) {
  for (const char* name : {"a", "b", "c"}) Add(TToolButtonStyle::Button, 0, name);
  for (const char* name : {"x", "y"}) Add(TToolButtonStyle::Button, 1, name);
  TNeoToolButton::SetCustomizing(true);
  // Buttons() gives any control on the toolbar, and the cast holds here because only tool buttons
  // were added.
  auto* a = static_cast<TNeoToolButton*>(bars[0]->Buttons(0));
  // Just right of b's middle: after b.
  DragTo(a, At(bars[0]->Buttons(1), {13, 5}));
  EXPECT_EQ(Names(*bars[0]), "bac");
  EXPECT_TRUE(clicks.empty());
  // Onto the lower toolbar, on the left half of y: between x and y.
  auto* c = static_cast<TNeoToolButton*>(bars[0]->Buttons(2));
  // The button y covers 23 to 45 on the lower toolbar and the pointer is at 26, left of its
  // middle, so c takes the place in front of y.
  DragTo(c, At(bars[1]->Buttons(1), {3, 5}));
  EXPECT_EQ(Names(*bars[0]), "ba");
  EXPECT_EQ(Names(*bars[1]), "xcy");
  // Changing toolbars has to move the Qt parent as well as the button list, or the button would be
  // drawn and freed with the wrong toolbar.
  EXPECT_EQ(c->ToolBar(), bars[1]);
  EXPECT_EQ(c->parentWidget(), bars[1]);
  // Second place in the row: x 23 after one button, y 2 for the edge above the buttons.
  EXPECT_EQ(c->pos(), QPoint(23, 2));
}

// As the customise dialog makes one: a button for a command on no toolbar, dragged at once.
TEST_F(NeoToolButtonCustomizing, ANewButtonDraggedOntoAToolbarShowsItsActionAtOnce) {
  for (const char* name : {"a", "b"}) Add(TToolButtonStyle::Button, 0, name);
  TAction action;
  action.SetCaption("保存");
  action.SetHint("保存|ファイルを保存します");
  action.SetImageIndex(3);
  TNeoToolButton::SetCustomizing(true);
  auto* button = new TNeoToolButton;
  button->setObjectName("n");
  // The action is linked while the button has no toolbar, so the picture, the tooltip and the
  // visibility must still be right when the drop puts it on one.
  button->SetAction(&action);
  QWindow* handle = window.windowHandle();
  // The press in the dialog's command list, here a bare part of the window.
  QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(200, 70));
  // The press landed on the window and not on the button, so no button press can turn into the
  // drag and it has to be begun by a call.
  button->BeginDrag(true);
  // The point is at x 36, right of the middle of b, the last button, so n is added at the end.
  const QPoint drop = At(bars[0]->Buttons(1), {13, 5});
  QTest::mouseMove(handle, drop);
  QTest::mouseRelease(handle, Qt::LeftButton, {}, drop);
  ASSERT_EQ(Names(*bars[0]), "abn");
  EXPECT_EQ(button->parentWidget(), bars[0]);
  EXPECT_TRUE(button->isVisible()) << "shown where it was dropped, not a blank slot";
  EXPECT_EQ(button->ImageIndex(), 3);
  // Only the part of the hint before the bar becomes the tooltip.
  EXPECT_EQ(button->toolTip().toStdString(), "保存");
}

TEST_F(NeoToolButtonCustomizing, AButtonDroppedOutsideEveryToolbarIsDeletedAfterTheDrag) {
  for (const char* name : {"a", "b"}) Add(TToolButtonStyle::Button, 0, name);
  TNeoToolButton::SetCustomizing(true);
  // A QPointer turns null when its object is destroyed, so the test can see the deletion without
  // touching freed memory.
  QPointer<TNeoToolButton> a = static_cast<TNeoToolButton*>(bars[0]->Buttons(0));
  // The point is between the toolbars, so no toolbar takes the button.
  DragTo(a, QPoint(200, 70));
  EXPECT_EQ(Names(*bars[0]), "b") << "it left its toolbar at once";
  // The toolbar closes the gap at once, before the button itself is destroyed.
  EXPECT_EQ(bars[0]->Buttons(0)->pos().x(), 0);
  // The deletion is deferred until its event is delivered, so the button still exists while its
  // own drag is ending. Sending the event by hand makes it happen here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(a.isNull());

  // Escape cancels: the button stays.
  QPointer<TNeoToolButton> b = static_cast<TNeoToolButton*>(bars[0]->Buttons(0));
  QWindow* handle = window.windowHandle();
  Press(b, {5, 5});
  QTest::mouseMove(handle, At(b, {5, 5 + QApplication::startDragDistance() + 3}));
  QTest::mouseMove(handle, QPoint(200, 70));
  QTest::keyClick(handle, Qt::Key_Escape);
  // The release after Escape must not count as a drop, though it falls where a drop would delete
  // the button.
  QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(200, 70));
  // A deletion posted by mistake would be carried out now, so the check below cannot pass merely
  // because it was still waiting.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(b.isNull());
  EXPECT_EQ(Names(*bars[0]), "b");
}

// The toolbar lays itself out again whenever a control is added, hidden, shown or destroyed,
// without being asked by the caller.
TEST_F(NeoToolButtonFixture, TheToolbarFollowsItsControlsComingHidingAndGoing) {
  TNeoToolButton* a = Add(TToolButtonStyle::Button, 0, "a");
  // A plain widget can stand on the toolbar too: it keeps its width of 50, but its height of 10
  // becomes the button height of 22.
  auto* edit = new QWidget;
  edit->setObjectName("edit");
  edit->resize(50, 10);
  bars[0]->AddButton(edit);
  TNeoToolButton* b = Add(TToolButtonStyle::Button, 0, "b");
  EXPECT_EQ(edit->geometry(), QRect(23, 2, 50, 22));
  // After the button of 23 and the edit of 50.
  EXPECT_EQ(b->x(), 73);
  // A hidden control keeps its place in the list but takes no room, so the edit moves to 0 and b
  // to 50.
  a->SetVisible(false);
  EXPECT_EQ(bars[0]->VisibleButtonCount(), 2);
  EXPECT_EQ(edit->x(), 0);
  EXPECT_EQ(b->x(), 50);
  // Deleting the widget from outside has to take it off the list as well, or the toolbar would
  // keep a dangling pointer.
  delete edit;
  EXPECT_EQ(Names(*bars[0]), "ab");
  EXPECT_EQ(b->x(), 0);
  bars[0]->SetStyle(TNTBStyle::Vertical);
  a->SetVisible(true);
  // In one column b comes under a, at the edge of 2 plus the height of 22.
  EXPECT_EQ(b->geometry(), QRect(0, 24, 23, 22));
}

}  // namespace
}  // namespace qm
