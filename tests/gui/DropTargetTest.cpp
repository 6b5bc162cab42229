/*
 * Checks a drop target at two levels: called directly with effects and key states, and through Qt
 * drag events sent to a widget it is registered for. In both, the target first matches the
 * object's formats, then narrows the offered effect by modifier keys and accept flags, and then
 * calls its handler, which may change the effect again. EventLog records the effect as it reaches
 * the handlers, so its lines show the target's choice and not the final answer.
 */
#include "platform/gui/DropTarget.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QWidget>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gui/DataObjectMime.h"
#include "platform/gui/DragDrop.h"
#include "platform/gui/KeyState.h"

namespace qm {
namespace {

// The two descriptions differ only in the clipboard format, so a refusal between them can come
// from nothing else.
const TFormatEtc kText{CF_TEXT, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
const TFormatEtc kUnicode{CF_UNICODETEXT, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};

// Writes down the four events; the enter handler may overrule the effect.
struct EventLog {
  std::vector<std::string> lines;
  // 0xFF means "leave the effect alone"; zero could not serve, since it is DROPEFFECT_NONE, a
  // refusal the tests want to set.
  uint32_t overrule = 0xFF;
  bool failDrop = false;

  // The line is written before the overrule, so it holds the effect the target proposed.
  void Enter(TDataObject*, uint32_t keyState, uint32_t& effect, QPoint) {
    lines.push_back("enter " + std::to_string(keyState) + " " + std::to_string(effect));
    if (overrule != 0xFF) effect = overrule;
  }
  void Over(TDataObject*, uint32_t, uint32_t& effect, QPoint) { lines.push_back("over " + std::to_string(effect)); }
  void Leave(TDropTarget*) { lines.push_back("leave"); }
  // The line is logged before the throw, so a failing drop can still be seen to have reached the
  // handler.
  void Dropped(TDataObject* data, uint32_t, uint32_t& effect, QPoint) {
    lines.push_back("drop " + std::to_string(effect) + (data ? " with data" : ""));
    if (failDrop) throw std::runtime_error("the drop failed");
  }
  // The target keeps a pointer to this log, which must stay in place for as long as events may
  // arrive.
  void Bind(TDropTarget& target) {
    target.OnDragEnter = TDropTarget::TDragEvent::Of<&EventLog::Enter>(this);
    target.OnDragOver = TDropTarget::TDragEvent::Of<&EventLog::Over>(this);
    target.OnDragLeave = TDropTarget::TLeaveEvent::Of<&EventLog::Leave>(this);
    target.OnDrop = TDropTarget::TDragEvent::Of<&EventLog::Dropped>(this);
  }
};

// Ctrl+Shift tries link, then copy, then move; Ctrl tries copy, then move; Shift tries move, then
// copy. If none of those is accepted, or no modifier is held, the offered effect comes back
// unchanged: copy 1, move 2 and link 4 give 7.
TEST(DropTargetEffect, ModifierKeysChooseAmongTheAcceptedEffects) {
  constexpr uint32_t kAll = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
  struct Row {
    const char* name;
    bool copy, link, move;
    uint32_t keyState;
    uint32_t effect;
  } rows[] = {
      {"Ctrl+Shift links", true, true, true, MK_CONTROL | MK_SHIFT, DROPEFFECT_LINK},
      {"Ctrl+Shift without link copies", true, false, true, MK_CONTROL | MK_SHIFT, DROPEFFECT_COPY},
      {"Ctrl+Shift with move only moves", false, false, true, MK_CONTROL | MK_SHIFT, DROPEFFECT_MOVE},
      {"Ctrl copies", true, true, true, MK_CONTROL, DROPEFFECT_COPY},
      {"Ctrl without copy moves", false, true, true, MK_CONTROL, DROPEFFECT_MOVE},
      {"Shift moves", true, true, true, MK_SHIFT, DROPEFFECT_MOVE},
      {"Shift without move copies", true, true, false, MK_SHIFT, DROPEFFECT_COPY},
      {"no modifier passes through", true, true, true, MK_LBUTTON, kAll},
      {"Ctrl with link only passes through", false, true, false, MK_CONTROL, kAll},
  };
  for (const Row& row : rows) {
    TDropTarget target({kText});
    target.AcceptCopy = row.copy;
    target.AcceptLink = row.link;
    target.AcceptMove = row.move;
    EXPECT_EQ(target.ChooseEffect(row.keyState, kAll), row.effect) << row.name;
  }
  // With the accept flags left at their defaults no key changes anything, so the offered move
  // comes back each time.
  TDropTarget nothing({kText});
  for (uint32_t keys : {0u, MK_CONTROL, MK_SHIFT, MK_CONTROL | MK_SHIFT, MK_ALT})
    EXPECT_EQ(nothing.ChooseEffect(keys, DROPEFFECT_MOVE), DROPEFFECT_MOVE) << keys;
}

TEST(DropTarget, AnObjectWithoutAnAcceptedFormatIsRefusedSilently) {
  TDropTarget target({kUnicode});
  EventLog log;
  log.Bind(target);
  auto data = std::make_shared<TDataObject>(std::vector{kText});
  uint32_t effect = DROPEFFECT_COPY;
  // The refusal is told through the effect; the call itself still succeeds.
  EXPECT_EQ(target.DragEnter(data, 0, QPoint(), effect), S_OK);
  EXPECT_EQ(effect, DROPEFFECT_NONE);
  // Set again so that the next check proves DragOver writes the refusal itself and does not just
  // keep the earlier one.
  effect = DROPEFFECT_COPY;
  target.DragOver(0, QPoint(), effect);
  EXPECT_EQ(effect, DROPEFFECT_NONE);
  EXPECT_EQ(target.Current(), nullptr);
  EXPECT_TRUE(log.lines.empty());
}

// Ctrl is 8 and copy is 1, hence "enter 8 1" from an offer of copy and move. Without keys the
// offered move, 2, passes through in the later calls.
TEST(DropTarget, TheFourEventsFollowTheDrag) {
  TDropTarget target({kUnicode, kText});
  target.AcceptCopy = true;
  EventLog log;
  log.Bind(target);
  auto data = std::make_shared<TDataObject>(std::vector{kText});
  uint32_t effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  target.DragEnter(data, MK_CONTROL, QPoint(), effect);
  EXPECT_EQ(effect, DROPEFFECT_COPY);
  EXPECT_EQ(target.Current(), data.get());
  // The enter handler alone reads this, so the over and drop lines still show 2.
  log.overrule = DROPEFFECT_NONE;
  effect = DROPEFFECT_MOVE;
  target.DragOver(0, QPoint(), effect);
  target.DragLeave();
  EXPECT_EQ(target.Current(), nullptr);
  effect = DROPEFFECT_MOVE;
  // Drop is given the object anew, so it works although the leave has already cleared Current.
  target.Drop(data, 0, QPoint(), effect);
  EXPECT_EQ(target.Current(), nullptr);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"enter 8 1", "over 2", "leave", "drop 2 with data"}));
}

// Drags as Qt delivers them to a widget that registered a target.
class WidgetDrop : public testing::Test {
protected:
  void SetUp() override {
    target = std::make_shared<TDropTarget>(std::vector{kUnicode});
    target->AcceptCopy = target->AcceptMove = true;
    log.Bind(*target);
    widget.resize(50, 50);
    RegisterDragDrop(&widget, target);
    // The raw pointer keeps the derived type for the DataObject check, while owned does the
    // deleting.
    mime = new TDataObjectMime(std::make_shared<TDataObject>(std::vector{kUnicode}));
    owned.reset(mime);
  }

  QWidget widget;
  std::shared_ptr<TDropTarget> target;
  EventLog log;
  TDataObjectMime* mime = nullptr;
  std::unique_ptr<QMimeData> owned;
};

// The Qt buttons and modifiers become one key state: left button 1 plus Ctrl 8 logs as "enter 9
// 1". Shift then turns the choice to move, and Ctrl at the drop turns it back to copy.
TEST_F(WidgetDrop, QtDragEventsReachTheTargetWithKeysAndEffects) {
  const Qt::DropActions both = Qt::CopyAction | Qt::MoveAction;
  QDragEnterEvent enter(QPoint(5, 5), both, mime, Qt::LeftButton, Qt::ControlModifier);
  QCoreApplication::sendEvent(&widget, &enter);
  EXPECT_TRUE(enter.isAccepted());
  EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
  // The object that arrives is our own, not a reading of the MIME data.
  EXPECT_EQ(target->Current(), mime->DataObject().get());
  QDragMoveEvent move(QPoint(6, 6), both, mime, Qt::LeftButton, Qt::ShiftModifier);
  QCoreApplication::sendEvent(&widget, &move);
  EXPECT_EQ(move.dropAction(), Qt::MoveAction);
  QDropEvent drop(QPointF(6, 6), both, mime, Qt::NoButton, Qt::ControlModifier);
  QCoreApplication::sendEvent(&widget, &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"enter " + std::to_string(MK_LBUTTON | MK_CONTROL) + " 1", "over 2", "drop 1 with data"}));
}

// The handler's exception must come out as an ignored action: a source that removes its data after
// a move would otherwise delete something nobody received.
TEST_F(WidgetDrop, ADropThatFailsIsRefusedSoTheSourceDeletesNothing) {
  log.failDrop = true;
  // The toolkit sends a drop only to the widget that took the drag's entry.
  QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &enter);
  QDropEvent drop(QPointF(6, 6), Qt::MoveAction, mime, Qt::NoButton, Qt::NoModifier);
  // Starts the event as a move, so an ignored action afterwards can only have been set while the
  // drop was handled.
  drop.setDropAction(Qt::MoveAction);
  QCoreApplication::sendEvent(&widget, &drop);
  EXPECT_FALSE(drop.isAccepted());
  EXPECT_EQ(drop.dropAction(), Qt::IgnoreAction);
  EXPECT_EQ(log.lines.back(), "drop 2 with data");
  EXPECT_EQ(target->Current(), nullptr) << "the failed drop let its object go";
}

TEST_F(WidgetDrop, ARefusedEffectIgnoresTheDragAndARevokedWidgetHearsNothing) {
  log.overrule = DROPEFFECT_NONE;
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &enter);
  EXPECT_EQ(enter.dropAction(), Qt::IgnoreAction);
  // After this the widget no longer accepts drops and the second enter leaves the log at one line.
  RevokeDragDrop(&widget);
  EXPECT_FALSE(widget.acceptDrops());
  QDragEnterEvent again(QPoint(5, 5), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &again);
  EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
}  // namespace qm
