// The tie between an action and one client that shows it (a menu item, a button): the action
// tells its links when its properties change, and the client runs the action through its link.
#pragma once

namespace qm {

class TBasicAction;

class TActionLink {
public:
  TActionLink() = default;
  // Leaves the action's links.
  virtual ~TActionLink();
  // Deleted because the action holds its links by address.
  TActionLink(const TActionLink&) = delete;
  TActionLink& operator=(const TActionLink&) = delete;

  TBasicAction* Action() const { return action_; }
  // Joins the action's links (null leaves them); the client then takes the action's properties.
  void SetAction(TBasicAction* action);
  // False without an action.
  bool Execute();
  bool Update();

  // The action's properties changed, or it was just linked: the client shows them.
  virtual void ActionChanged() = 0;
  // Whether the user sees the client now: the idle pass updates only the actions such a
  // client shows.
  virtual bool ClientShowing() const = 0;

protected:
  // The action is being destroyed; Action() is null already.
  virtual void ActionFreed() {}

private:
  friend class TBasicAction;
  TBasicAction* action_ = nullptr;
};

}  // namespace qm
