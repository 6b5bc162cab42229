// The station form: the main window of a program built from these components. It keeps the
// list of its floating tool forms so that all of them behave like one window: they follow one
// active state, stay above it, and hear messages broadcast to the station.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QRect>

#include "platform/gui/Align.h"
#include "platform/gui/Form.h"
#include "platform/gui/Message.h"

class QObject;

namespace qm {

class TCustomNeoToolBar;
class TCustomXControlBar;
class TToolForm;
struct TTBCCreateParam;

struct TAlignedControl {
  QWidget* control = nullptr;
  TAlign align = TAlign::None;
};

class TStationForm : public TForm {
public:
  // A top-level window; it starts following the active window at once.
  explicit TStationForm(TComponent* owner = nullptr);
  ~TStationForm() override;

  const std::vector<TToolForm*>& ToolForms() const { return toolForms_; }
  void AddToolForm(TToolForm* form);
  void RemoveToolForm(TToolForm* form);

  // Lays out the visible controls of the list that have the given alignment, in list order,
  // each taking its side of rect, which shrinks by what it took. A control that keeps a size of
  // its own when set (wrapping bars, limits) shrinks rect by the size it kept.
  static void AlignControlsInOrder(QRect& rect, TAlign align, const std::vector<TAlignedControl>& controls);

  // A toolbar of the form with that caption, dragged by docking, hidden and placed nowhere yet.
  TCustomNeoToolBar* AddToolBar(const std::string& caption);
  // A toolbar placed as asked: floating with its client area at param.Rect, or docked on the
  // control bar of the form named param.DockSite with its top-left at the rectangle's. A name
  // that is no control bar of the form leaves the toolbar placed nowhere, for the caller.
  TCustomNeoToolBar* AddToolBar(const TTBCCreateParam& param);
  // The toolbars made here and still alive, in making order.
  std::vector<TCustomNeoToolBar*> ToolBars() const;
  // The control bar among the form's children with that name, or null.
  TCustomXControlBar* FindControlBar(const std::string& name) const;
  // Docks the toolbar on the bar with its top-left at position (bar coordinates); the bar
  // places its band there.
  static void DockToolBar(TCustomNeoToolBar& toolBar, TCustomXControlBar& bar, QPoint position);

protected:
  // Becomes the program's station form.
  void DoCreate() override;
  void Notification(TComponent* component, TOperation operation) override;

private:
  std::vector<TToolForm*> toolForms_;
  std::vector<QPointer<QWidget>> toolBars_;
  std::unique_ptr<QObject> activationWatch_;
};

// The program's station form, null before its creation hook and after its destruction.
TStationForm* StationForm();
// The station form's window, or null.
QWidget* GetStationHandle();
// Whether the window is a station form or a tool form, or inside one.
bool IsStationWindow(const QWidget* window);
// True while the active window is the station form or one of its tool forms.
bool IsStationActive();

// When a modal window other than the given one is visible, enabled and not yet the active
// window, brings it forward and activates it; whether it did.
bool ForegroundLastActivePopup(QWidget* window);
// A press on a window that a modal one blocks brings the modal window forward; whether it did.
bool BringModalForwardOnPress(QWidget* pressed);

// Adds the form to the station form's list (once) / takes it out; nothing without a station.
void RegisterToolForm(TToolForm* form);
void UnregisterToolForm(TToolForm* form);

// Sends the message to the station form and each registered tool form that is not an MDI child
// and has its window created.
void BroadcastToStation(uint32_t msg, WPARAM wParam, LPARAM lParam);

}  // namespace qm
