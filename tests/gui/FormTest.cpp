/*
 * Checks a form's life from creation to closing through hooks that write to a journal owned by the
 * test. Creation through MakeForm runs the create hook, closing asks the query hook and then the
 * close hook, and the close action decides whether the form stays, hides or is freed. The journal
 * must outlive the form, which keeps a reference to it.
 */
#include "platform/gui/Form.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gui/Application.h"

namespace qm {
namespace {

// A form whose hooks write down what happened, in order.
class TJournalForm : public TForm {
public:
  explicit TJournalForm(std::vector<std::string>& journal, TComponent* owner = nullptr)
      : TForm(owner), journal_(journal) {
    OnCreate = TNotifyEvent::Of<&TJournalForm::FormCreate>(this);
    OnCloseQuery = TCloseQueryEvent::Of<&TJournalForm::FormCloseQuery>(this);
    OnClose = TCloseEvent::Of<&TJournalForm::FormClose>(this);
  }

  bool mayClose = true;
  TCloseAction closeAction = TCloseAction::Hide;
  bool throwOnClose = false;

protected:
  // The base class is not called, so this override alone makes the result; adding one to WParam
  // shows that the answer travels back to the sender.
  void WndProc(TMessage& message) override {
    journal_.push_back("message " + std::to_string(message.Msg));
    message.Result = static_cast<LRESULT>(message.WParam) + 1;
  }

private:
  void FormCreate(TObject*) { journal_.push_back("create"); }
  void FormCloseQuery(TObject*, bool& canClose) {
    journal_.push_back("query");
    canClose = mayClose;
  }
  // Throws before the action is assigned, so a failing hook never delivers a decision.
  void FormClose(TObject*, TCloseAction& action) {
    journal_.push_back("close");
    if (throwOnClose) throw std::runtime_error("保存できません");
    action = closeAction;
  }

  std::vector<std::string>& journal_;
};

// Hears the destroy hook from outside the form, as an owner's handler would.
struct DestroyWitness {
  std::vector<std::string>* journal;
  void FormDestroy(TObject*) { journal->push_back("destroy"); }
};

// No event loop runs in these tests, so deletions that Qt has deferred must be carried out by hand
// before the result is checked.
void DeleteLater() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

TEST(Form, MakeFormRunsTheCreationHookOnceAfterTheFormIsBuilt) {
  std::vector<std::string> journal;
  TJournalForm* form = MakeForm<TJournalForm>(journal);
  // MakeForm has already run the hook; this second call must not add another "create" line.
  form->AfterConstruction();
  EXPECT_TRUE(form->Created());
  EXPECT_EQ(journal, std::vector<std::string>({"create"}));
  delete form;
}

TEST(Form, AnOwnerFreesItsFormsRunningTheDestroyHookAndFindsThemByName) {
  std::vector<std::string> journal;
  DestroyWitness witness{&journal};
  auto owner = std::make_unique<TComponent>();
  auto* form = MakeForm<TJournalForm>(journal, owner.get());
  form->SetName("ProjectWindow");
  form->SetTag(3);
  form->OnDestroy = TForm::TNotifyEvent::Of<&DestroyWitness::FormDestroy>(&witness);
  // The lookup ignores letter case: the name was set as "ProjectWindow".
  EXPECT_EQ(owner->FindComponent("projectwindow"), form);
  EXPECT_EQ(form->Tag(), 3);
  // Freeing the owner deletes the form, so form dangles from here on and only the journal is read.
  owner.reset();
  EXPECT_EQ(journal, std::vector<std::string>({"create", "destroy"}));
}

TEST(Form, TheCaptionIsTheWindowTitle) {
  std::vector<std::string> journal;
  TJournalForm form(journal);
  form.SetCaption(QStringLiteral("メッセージ"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("メッセージ"));
  EXPECT_EQ(form.Caption(), QStringLiteral("メッセージ"));
}

TEST(Form, ClosingDoesWhatTheCloseHooksDecide) {
  struct Row {
    const char* name;
    bool mayClose;
    TCloseAction action;
    bool visibleAfter;
    bool freedAfter;
    std::vector<std::string> journal;
  };
  const std::vector<Row> rows = {
      {"refused by the query", false, TCloseAction::Hide, true, false, {"query"}},
      {"hide", true, TCloseAction::Hide, false, false, {"query", "close"}},
      {"none keeps it", true, TCloseAction::None, true, false, {"query", "close"}},
      {"free", true, TCloseAction::Free, false, true, {"query", "close"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> journal;
    // The QPointer turns null when the form is freed, which makes the "free" row observable. Plain
    // new skips MakeForm, so the expected journals hold no "create" line.
    QPointer<TJournalForm> form = new TJournalForm(journal);
    form->mayClose = row.mayClose;
    form->closeAction = row.action;
    form->show();
    form->close();
    DeleteLater();
    EXPECT_EQ(journal, row.journal);
    EXPECT_EQ(form.isNull(), row.freedAfter);
    // A form that survived its close has no owner and is deleted here.
    if (form) {
      EXPECT_EQ(form->isVisible(), row.visibleAfter);
      delete form.data();
    }
  }
}

TEST(Form, AFailingCloseHookIsToldToTheUserAndTheFormStays) {
  std::vector<std::string> journal;
  std::vector<std::string> told;
  Application().OnException = [&](const std::string& message) { told.push_back(message); };
  TJournalForm form(journal);
  form.throwOnClose = true;
  form.show();
  form.close();
  // The handler captures a local by reference and the application object outlives this test, so it
  // is removed before the test ends.
  Application().OnException = nullptr;
  EXPECT_EQ(told, std::vector<std::string>({"保存できません"}));
  EXPECT_TRUE(form.isVisible());
}

TEST(Form, MessagesReachTheWindowProcedureSentAndPosted) {
  std::vector<std::string> journal;
  TJournalForm form(journal);
  // A sent message is handled before the call returns, 41 giving 42, while the posted one waits
  // until the events are flushed. WM_USER is 1024, hence 1026 and 1027 in the journal.
  EXPECT_EQ(SendMessage(&form, WM_USER + 2, 41), 42);
  PostMessage(&form, WM_USER + 3);
  QCoreApplication::sendPostedEvents(&form);
  EXPECT_EQ(journal, std::vector<std::string>({"message 1026", "message 1027"}));
}

}  // namespace
}  // namespace qm
