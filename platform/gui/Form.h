// A form: a window that is also a component, so an owner frees it and finds it by name, with
// the hooks of its life (created, asked whether it may close, closing, destroyed) and the
// numbered messages of platform/gui arriving at its window procedure.
#pragma once

#include <utility>

#include <QString>
#include <QWidget>

#include "platform/gui/Message.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Method.h"

namespace qm {

// What closing does with the form, as the close hook leaves it.
enum class TCloseAction { None, Hide, Free, Minimize };

class TForm : public QWidget, public TComponent {
public:
  using TNotifyEvent = TMethod<void(TObject* sender)>;
  using TCloseQueryEvent = TMethod<void(TObject* sender, bool& canClose)>;
  using TCloseEvent = TMethod<void(TObject* sender, TCloseAction& action)>;

  // A top-level window unless a parent is given.
  explicit TForm(TComponent* owner = nullptr, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
  // Runs OnDestroy; a derived form has already left its own destructor by then.
  ~TForm() override;

  QString Caption() const { return windowTitle(); }
  void SetCaption(const QString& caption) { setWindowTitle(caption); }

  // Runs the creation hook once. Constructors cannot reach an override, so whoever builds a form
  // calls this when it is complete (MakeForm does both).
  void AfterConstruction();
  bool Created() const { return created_; }

  // Whether the form may close now: OnCloseQuery, which starts with yes.
  virtual bool CloseQuery();

  TNotifyEvent OnCreate;
  TCloseQueryEvent OnCloseQuery;
  TCloseEvent OnClose;
  TNotifyEvent OnDestroy;

protected:
  virtual void DoCreate();
  // Hears the action closing will take (hide, unless changed) and may change it.
  virtual void DoClose(TCloseAction& action);
  // Numbered messages sent or posted to the form; the default handling does nothing.
  virtual void WndProc(TMessage& message);

  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  bool created_ = false;
};

// Builds a form and runs its creation hook.
template <class Form, class... Args>
Form* MakeForm(Args&&... args) {
  auto* form = new Form(std::forward<Args>(args)...);
  form->AfterConstruction();
  return form;
}

}  // namespace qm
