// The tab strip's keyboard, mouse, hot tracking, hints and the drop position of a tab drag.
#include <QEnterEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cstdio>
#include <exception>

#include "platform/gui/DragObject.h"
#include "ui/FTDragObject.h"
#include "ui/FakeTab.h"

namespace qm {

namespace {

// Every Qt event handler is a boundary: what the owner's handlers throw goes no further.
template <class Call>
void Guard(const char* what, Call&& call) noexcept {
  // The try block covers the whole call because Guard is noexcept: an exception that got past both
  // handlers would end the program.
  try {
    call();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quarnel: tab strip %s failed: %s\n", what, error.what());
  } catch (...) {
    // Something thrown that is not a std::exception has no text to print, so just the failed
    // handler is named.
    std::fprintf(stderr, "quarnel: tab strip %s failed\n", what);
  }
}

}  // namespace

void TCustomFakeTab::DoHint(THintInfo& hintInfo, bool& canShow) {
  if (OnHint) OnHint(*this, hintInfo, canShow);
}

void TCustomFakeTab::DoTabDragDrop(int targetIndex, TCustomFakeTab& sourceTab, int sourceIndex) {
  if (OnTabDragDrop) OnTabDragDrop(*this, targetIndex, sourceTab, sourceIndex);
}

void TCustomFakeTab::DoTabEndDrag(int sourceIndex, QObject* target, int targetIndex) {
  if (OnTabEndDrag) OnTabEndDrag(*this, sourceIndex, target, targetIndex);
}

void TCustomFakeTab::DoTabStartDrag(int sourceIndex, bool& canDrag) {
  if (OnTabStartDrag) OnTabStartDrag(*this, sourceIndex, canDrag);
}

void TCustomFakeTab::DoDrawTab(TCanvas& canvas, int tabIndex, const QRect& rect, bool active) {
  if (OnDrawTab) OnDrawTab(*this, canvas, tabIndex, rect, active);
}

int TCustomFakeTab::GetImageIndex(int tabIndex) {
  // Without a handler tab n shows image n. With one, imageIndex already holds tabIndex, so a
  // handler that leaves it alone gets the same image.
  if (!OnGetImageIndex) return tabIndex;
  int imageIndex = tabIndex;
  OnGetImageIndex(*this, tabIndex, imageIndex);
  return imageIndex;
}

bool TCustomFakeTab::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    Guard("hint", [&] {
      const auto& help = static_cast<const QHelpEvent&>(*event);
      THintInfo info = HintInfoOf(*this, help);
      bool canShow = true;
      DoHint(info, canShow);
      ShowHint(this, info, canShow);
    });
    // The tooltip event counts as handled even if the owner's handler threw, so QWidget does not
    // go on to show a tooltip of its own.
    return true;
  }
  // Arrow keys belong to the strip, not to focus moves.
  if (event->type() == QEvent::ShortcutOverride) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
      // Accepting the override makes Qt deliver the key as an ordinary key press, which reaches
      // keyPressEvent, instead of letting a shortcut take it.
      event->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

void TCustomFakeTab::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Guard("resize", [this] {
    Invalidate();
    UpdatePageButtons();
  });
}

void TCustomFakeTab::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    Guard("font change", [this] {
      // A vertical strip draws its captions with rotatedFont_ and not with font(), so a font
      // change has to renew that one too.
      MakeRotatedFont();
      UpdateTabs();
    });
  } else if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange) {
    Invalidate();
  }
}

void TCustomFakeTab::keyPressEvent(QKeyEvent* event) {
  const bool vertical = Vertical();
  const int back = vertical ? Qt::Key_Up : Qt::Key_Left;
  const int on = vertical ? Qt::Key_Down : Qt::Key_Right;
  if (event->key() != back && event->key() != on) {
    QWidget::keyPressEvent(event);
    return;
  }
  Guard("key", [&] {
    // The selection stops at the ends instead of wrapping. With 3 tabs, the forward key does
    // nothing on tab 2; with no tab selected (-1), it selects tab 0 and the backward key does
    // nothing.
    if (event->key() == back && tabIndex_ >= 1) SetTabIndex(tabIndex_ - 1);
    if (event->key() == on && tabIndex_ < tabCount_ - 1) SetTabIndex(tabIndex_ + 1);
  });
}

void TCustomFakeTab::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    Guard("mouse press", [&] {
      const QPoint point = event->position().toPoint();
      const int tab = IndexOfTabAt(point.x(), point.y());
      // This leaves just the lambda; the press still goes on to QWidget below.
      if (tab < 0) return;
      if (tab == tabIndex_) {
        if (tabStop_) setFocus(Qt::MouseFocusReason);
      } else {
        SetTabIndex(tab);
      }
      if (!tabDrag_) return;
      // Starts true, so a strip without an OnTabStartDrag handler lets its tabs be dragged.
      bool canDrag = true;
      DoTabStartDrag(tab, canDrag);
      if (!canDrag) return;
      // The drag starts once the pointer has moved the system's drag distance; its drag object
      // is asked for now and takes the tab.
      dragSourceIndex_ = tab;
      BeginDrag(false);
      // DoStartDrag clears the index when it takes it. Clearing it here too keeps a tab that was
      // not taken from being picked up by a later drag of the control.
      dragSourceIndex_ = -1;
    });
  }
  QWidget::mousePressEvent(event);
}

void TCustomFakeTab::mouseMoveEvent(QMouseEvent* event) {
  Guard("mouse move", [&] { UpdateHot(event->position().toPoint()); });
  QWidget::mouseMoveEvent(event);
}

void TCustomFakeTab::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  Guard("mouse enter", [&] {
    // Set before UpdateHot, which ignores the position while the pointer counts as outside.
    mouseInside_ = true;
    UpdateHot(event->position().toPoint());
  });
}

void TCustomFakeTab::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  mouseInside_ = false;
  if (hotIndex_ >= 0) {
    hotIndex_ = -1;
    Invalidate();
  }
}

void TCustomFakeTab::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  Invalidate();
}

void TCustomFakeTab::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  Invalidate();
}

void TCustomFakeTab::UpdateHot(QPoint client) {
  // A point on no tab gives a negative index, so moving onto the empty part of the strip also
  // clears the hot tab.
  if (hotTrack_ && mouseInside_) SetHotIndex(IndexOfTabAt(client.x(), client.y()));
}

void TCustomFakeTab::SetHotIndex(int index) {
  // Moves within one tab end here; otherwise each would repaint the strip and cancel the hint.
  if (index == hotIndex_) return;
  hotIndex_ = index;
  Invalidate();
  // The next hint is asked for the new tab.
  CancelHint();
}

// Returns the index the tab would be dropped at, or -1 for a refusal. If tab 2 is dragged within
// its own strip, targets 2 and 3 become -1 while 1 and 4 stand; for a tab from another strip all
// four stand.
int TCustomFakeTab::TabDragOver(const TCustomFakeTab& sourceStrip, int sourceIndex, QPoint point, bool leaving) {
  if (!tabDrag_) return -1;
  QRect rect;
  int target = TabAtPoint(point.x(), point.y(), rect, true);
  // Dropping a tab on its own place or just behind it moves nothing.
  if (&sourceStrip == this && (target == sourceIndex || target == sourceIndex + 1)) target = -1;
  // Leaving removes the mark but not the result: the target is still returned, and DoDragOver
  // stores it in the drag object.
  const int mark = leaving ? -1 : target;
  if (mark != dropIndex_) ShowDropMark(mark, rect);
  return target;
}

void TCustomFakeTab::DoStartDrag(TDragObject*& dragObject) {
  // No tab was pressed for this drag, so it is a drag of the whole control.
  if (dragSourceIndex_ < 0) {
    TDragControl::DoStartDrag(dragObject);
    return;
  }
  dragObject = new TFTDragObject(this, dragSourceIndex_);
  dragSourceIndex_ = -1;
}

bool TCustomFakeTab::DoDragOver(TDragObject* source, QPoint point, TDragState state) {
  auto* tab = dynamic_cast<TFTDragObject*>(source);
  if (!tab) return TDragControl::DoDragOver(source, point, state);
  if (!tabDrag_) return false;
  TCustomFakeTab* from = tab->SourceStrip();
  // A tab whose strip has gone has nowhere to come from.
  const int target = from ? TabDragOver(*from, tab->SourceIndex(), point, state == TDragState::Leave) : -1;
  // TabDragOver is not called without a source strip, so a mark left from an earlier move is
  // removed here.
  if (!from && dropIndex_ >= 0) ShowDropMark(-1, QRect());
  // DoDragDrop reads the target from the drag object and does not work it out from its point, so
  // it must be stored on each move, refusals included.
  tab->SetTargetIndex(target);
  return target >= 0;
}

void TCustomFakeTab::DoDragDrop(TDragObject* source, QPoint point) {
  auto* tab = dynamic_cast<TFTDragObject*>(source);
  if (!tab) {
    TDragControl::DoDragDrop(source, point);
    return;
  }
  if (TCustomFakeTab* from = tab->SourceStrip()) DoTabDragDrop(tab->TargetIndex(), *from, tab->SourceIndex());
}

}  // namespace qm
