// Placing, painting and storing the windows docked in a docking bar.
#include "ui/CoolDockManager.h"

#include <algorithm>
#include <string>

#include <QWidget>

#include "platform/gui/Canvas.h"
#include "platform/gui/DockControl.h"
#include "platform/rtl/Stream.h"
#include "ui/CoolDockBar.h"
#include "ui/DockLayoutStream.h"

namespace qm {

namespace {

// isHidden tells only whether the widget itself was hidden, so a window counts as showing even
// while the bar or the window around it isn't on screen. A null control, or one without a widget,
// doesn't show.
bool Shows(const TDockControl* control) {
  const QWidget* widget = control ? control->DragWidget() : nullptr;
  return widget && !widget->isHidden();
}

// Stored sizes are clamped to what the window around the bar can give.
uint32_t Clamped(uint32_t value, int limit) { return std::min<uint32_t>(value, static_cast<uint32_t>(std::max(0, limit))); }

}  // namespace

TCoolDockManager::TCoolDockManager(TCoolDockBar& bar) : bar_(bar) {
  tree_.IsVisible = Shows;
  tree_.MeasureButton = [this](QRect caption) {
    QRect button;
    bar_.MeasureBtn(caption, button);
    return button;
  };
  Configure();
}

TCoolDockManager::~TCoolDockManager() = default;

// The layout is forced because a new caption height or splitter width can move everything while
// the client rectangle stays the same.
void TCoolDockManager::Configure() {
  tree_.Vertical = bar_.Vertical();
  tree_.CaptionHeight = bar_.CaptionHeight();
  tree_.SplitterWidth = bar_.SplitBarWidth();
  ResetBounds(true);
}

void TCoolDockManager::ApplyBounds() {
  if (updates_ > 0) return;
  for (TDockControl* control : tree_.Controls()) {
    const TCoolDockFrame* frame = tree_.FrameOf(control);
    QWidget* widget = control->DragWidget();
    if (!widget || widget->isHidden() || !frame) continue;
    if (widget->parentWidget() == &bar_ && widget->geometry() != frame->ControlRect)
      widget->setGeometry(frame->ControlRect);
  }
  bar_.update();
}

void TCoolDockManager::BeginUpdate() { ++updates_; }

// Calls nest: the one that brings the count back to 0 places the windows, and one without a
// matching BeginUpdate is ignored.
void TCoolDockManager::EndUpdate() {
  if (updates_ == 0) return;
  if (--updates_ == 0) ApplyBounds();
}

QRect TCoolDockManager::GetControlBounds(TDockControl* control) const {
  const TCoolDockFrame* frame = tree_.FrameOf(control);
  return frame ? frame->Bounds : QRect();
}

// A waiting leaf set by SetReplacingControl or LoadLayout takes the control as it is, without a
// layout. Otherwise a control already in the tree is left alone, and a new one is inserted and
// placed.
void TCoolDockManager::InsertControl(TDockControl* control, TAlign insertAt, TDockControl* dropControl) {
  if (!control) return;
  if (replacing_) {
    tree_.Replace(replacing_, control);
    // LoadLayout reads this null as the sign that docking got through to here.
    replacing_ = nullptr;
    return;
  }
  if (tree_.FrameOf(control)) return;
  QRect client = bar_.DockClientRect();
  if (client.isEmpty() && control->DragWidget()) {
    // An empty bar that sizes itself: the window's own size stands for the missing extent.
    const QSize own = control->FloatingSize();
    // Only the missing extent is filled: a 0 by 400 client and a window of 200 by 300 give 200 by
    // 400.
    if (client.width() <= 0) client.setWidth(own.width());
    if (client.height() <= 0) client.setHeight(own.height());
  }
  tree_.Insert(control, insertAt, dropControl, client);
  // Forgetting the last rectangle makes the next unforced ResetBounds lay out again even if the
  // bar keeps its size.
  lastRect_ = QRect();
  ApplyBounds();
}

void TCoolDockManager::RemoveControl(TDockControl* control) {
  BeginUpdate();
  // Must come before Remove, which destroys the frame this points to.
  if (replacing_ && replacing_->Control == control) replacing_ = nullptr;
  tree_.Remove(control);
  lastRect_ = QRect();
  EndUpdate();
  bar_.update();
}

// With no window showing, the frames keep their last bounds rather than being squeezed into a
// closed bar. While loading, LoadLayout does the layout itself at its end.
void TCoolDockManager::ResetBounds(bool force) {
  if (loading_ || !tree_.FrameVisible(tree_.Root())) return;
  const QRect rect = bar_.DockClientRect();
  if (!force && rect == lastRect_) return;
  lastRect_ = rect;
  tree_.Layout(rect);
  ApplyBounds();
}

void TCoolDockManager::PaintSite(TCanvas& canvas) {
  for (TDockControl* control : tree_.Controls()) {
    const TCoolDockFrame* frame = tree_.FrameOf(control);
    if (!frame || !Shows(control)) continue;
    bar_.PaintBar(control->DragWidget(), canvas, frame->CaptionRect, frame->ButtonRect);
  }
}

void TCoolDockManager::PositionDockRect(TDockControl* /*client*/, TDockControl* dropControl, TAlign dropAlign,
                                        QRect& dockRect) {
  QRect rect;
  if (dropControl && !tree_.FrameOf(dropControl) && dropControl->DragWidget())
    rect = HalfTowards(dropControl->DragWidget()->geometry(), dropAlign);
  else
    rect = tree_.DockRect(dropControl, dropAlign, bar_.DockClientRect());
  dockRect = QRect(bar_.mapToGlobal(rect.topLeft()), rect.size());
}

std::string TCoolDockManager::SavedLayout() const {
  TDockLayout layout;
  if (const TCoolDockFrame* root = tree_.Root()) {
    // A default QSize is -1 by -1; without the lower bound of 0 the cast would turn -1 into
    // 4294967295.
    layout.ContentWidth = static_cast<uint32_t>(std::max(0, bar_.ContentSize().width()));
    layout.ContentHeight = static_cast<uint32_t>(std::max(0, bar_.ContentSize().height()));
    layout.Root = LayoutFromFrames(
        *root,
        [](const TDockControl* control) {
          // The object name is what finds the window again on loading. A window without one is
          // stored with an empty name, which loading drops.
          const QWidget* widget = control->DragWidget();
          return widget ? widget->objectName().toStdString() : std::string();
        },
        tree_.IsVisible);
  }
  return WriteDockLayout(layout);
}

void TCoolDockManager::SaveToStream(TStream& stream) {
  const std::string bytes = SavedLayout();
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

void TCoolDockManager::LoadFromStream(TStream& stream) {
  const int64_t left = stream.GetSize() - stream.GetPosition();
  if (left <= 0) return;
  std::string bytes(static_cast<size_t>(left), '\0');
  bytes.resize(static_cast<size_t>(stream.Read(bytes.data(), left)));
  LoadLayout(bytes);
}

// Nothing changes until the bytes are parsed and hold a root. Then the frames are built apart from
// the current tree and swapped in whole, windows not yet here are docked into their leaves, and
// one layout at the end places everything.
bool TCoolDockManager::LoadLayout(std::string_view bytes) {
  const std::optional<TDockLayout> layout = ParseDockLayout(bytes);
  if (!layout || !layout->Root) return false;
  // The content can be no larger than the window the bar lies in.
  const QWidget* parent = bar_.parentWidget();
  const QSize limit = parent ? parent->contentsRect().size() : bar_.size();
  bar_.SetContentSize(QSize(static_cast<int>(Clamped(layout->ContentWidth, limit.width())),
                            static_cast<int>(Clamped(layout->ContentHeight, limit.height()))));
  std::vector<std::pair<TCoolDockFrame*, bool>> leaves;
  std::unique_ptr<TCoolDockFrame> root = tree_.FromLayout(
      *layout->Root,
      [this](const std::string& name) -> TDockControl* {
        TDockControl* control = bar_.ReloadDockedControl(name);
        // A window docked in another bar stays there.
        if (!control || control == &bar_ || (control->HostDockSite() && control->HostDockSite() != &bar_))
          return nullptr;
        return control;
      },
      leaves);
  // The pending update holds back ApplyBounds and the loading flag holds back ResetBounds, so
  // docking below can't lay out a half-filled tree.
  BeginUpdate();
  loading_ = true;
  // Windows docked here now and not in the stored layout keep their places after it.
  std::vector<TDockControl*> others;
  // Gathered before SetRoot, which destroys the frames that list these windows.
  for (TDockControl* control : tree_.Controls()) {
    const bool stored = std::any_of(leaves.begin(), leaves.end(),
                                    [control](const auto& leaf) { return leaf.first->Control == control; });
    if (!stored) others.push_back(control);
  }
  tree_.SetRoot(std::move(root));
  for (const auto& [leaf, visible] : leaves) {
    TDockControl* control = leaf->Control;
    QWidget* widget = control->DragWidget();
    if (!widget) continue;
    widget->setVisible(visible);
    if (control->HostDockSite() != &bar_) {
      // Docking tells the manager, which puts the window into the frame made for it.
      leaf->Control = nullptr;
      replacing_ = leaf;
      control->ManualDock(&bar_, nullptr, TAlign::None);
      if (replacing_) {
        // Refused: the frame goes again.
        replacing_ = nullptr;
        // Remove finds a leaf by its control, so it has to be back in place first.
        leaf->Control = control;
        tree_.Remove(control);
      }
    }
  }
  // Cleared before the ResetBounds below, which would otherwise return at once.
  loading_ = false;
  for (TDockControl* control : others) tree_.Insert(control, TAlign::None, nullptr, bar_.DockClientRect());
  if (tree_.FrameVisible(tree_.Root())) {
    const QSize content = bar_.ContentSize();
    bar_.SetThickness((bar_.Vertical() ? content.width() : content.height()) + bar_.SplitBarWidth());
  }
  ResetBounds(true);
  EndUpdate();
  bar_.update();
  return true;
}

// The next InsertControl puts its control into this leaf. Null, or a control that isn't docked
// here, clears the mark, and so does removing the control before then.
void TCoolDockManager::SetReplacingControl(TDockControl* control) { replacing_ = tree_.FrameOf(control); }

}  // namespace qm
