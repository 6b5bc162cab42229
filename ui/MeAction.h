// The generic edit commands (copy, cut, delete, paste, redo, select all, undo): each acts on
// the focused control through the first registered handler that serves it, so that the editor
// and plain edit controls both answer them.
#pragma once

#include "ui/LtAction.h"
#include "ui/MeActionHandlers.h"

namespace qm {

class TMeAction : public TLtAction {
public:
  TMeAction(TComponent* owner, TMeEditCode code) : TLtAction(owner), code_(code) {}

  TMeEditCode Code() const { return code_; }
  // The handler that took the present target, between HandlesTarget and the update or
  // execution that follows it.
  TMeActionHandler ActiveHandler() const { return activeHandler_; }

  // The first handler, newest first, that serves the target becomes the active one.
  bool HandlesTarget(QObject* target) override;
  void UpdateTarget(QObject* target) override;
  void ExecuteTarget(QObject* target) override;
  // The focused control (GetActiveFormControl).
  QObject* GetTarget() override;

private:
  void RunActiveHandler(QObject* target, TMeHandlerMode mode);

  TMeEditCode code_;
  TMeActionHandler activeHandler_ = nullptr;
};

class TMeEditCopy : public TMeAction {
public:
  explicit TMeEditCopy(TComponent* owner = nullptr) : TMeAction(owner, TMeEditCode::Copy) {}
};

class TMeEditCut : public TMeAction {
public:
  explicit TMeEditCut(TComponent* owner = nullptr) : TMeAction(owner, TMeEditCode::Cut) {}
};

class TMeEditDelete : public TMeAction {
public:
  explicit TMeEditDelete(TComponent* owner = nullptr) : TMeAction(owner, TMeEditCode::Delete) {}
};

class TMeEditPaste : public TMeAction {
public:
  explicit TMeEditPaste(TComponent* owner = nullptr) : TMeAction(owner, TMeEditCode::Paste) {}
};

class TMeEditRedo : public TMeAction {
public:
  explicit TMeEditRedo(TComponent* owner = nullptr) : TMeAction(owner, TMeEditCode::Redo) {}
};

class TMeEditSelAll : public TMeAction {
public:
  explicit TMeEditSelAll(TComponent* owner = nullptr) : TMeAction(owner, TMeEditCode::SelAll) {}
};

class TMeEditUndo : public TMeAction {
public:
  explicit TMeEditUndo(TComponent* owner = nullptr) : TMeAction(owner, TMeEditCode::Undo) {}
};

}  // namespace qm
