// The root of the action classes: a command object with an execute and an update event, that
// can act on a target found at run time, and that the clients linked to it follow.
#pragma once

#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Method.h"

class QObject;

namespace qm {

class TActionLink;

class TBasicAction : public TComponent {
public:
  using TNotifyEvent = TMethod<void(TObject* sender)>;

  // Every action takes part in the idle update pass while it exists.
  explicit TBasicAction(TComponent* owner = nullptr);
  // Its links lose it first.
  ~TBasicAction() override;

  TNotifyEvent OnExecute;
  TNotifyEvent OnUpdate;

  // Each is true when something handled it: here, the event when it is assigned.
  virtual bool Execute();
  virtual bool Update();

  // A target found at run time (a focused control, a form): whether the action works on it,
  // and the update and execution on it.
  virtual bool HandlesTarget(QObject* /*target*/) { return false; }
  virtual void UpdateTarget(QObject* /*target*/) {}
  virtual void ExecuteTarget(QObject* /*target*/) {}

  int LinkCount() const { return static_cast<int>(links_.size()); }
  // Whether a client the user sees shows the action.
  bool Showing() const;

protected:
  // Tells every link that a property changed.
  void Change();

private:
  friend class TActionLink;
  std::vector<TActionLink*> links_;
};

}  // namespace qm
