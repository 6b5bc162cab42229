// The module register with plain objects for modules: the reopen question, generated names per
// type, linkers moving between waiting and bound as files open, rename and close, failed loads
// and reloads, and linkers that outlive their manager.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ide/pages/ModuleManager.h"

namespace qm {
namespace {

// Loads counts successful loads only, which lets a test tell a reload into the same object from a
// page that was merely found again.
struct TModule : TObject {
  int Loads = 0;
};

// Modules are plain objects; the files in Missing fail to load, Answer answers the reopen
// question, and every call is written to Calls.
class TTestManager : public TModuleManager {
public:
  // The second argument is the pattern for generated names: the number goes before the extension,
  // so "script.pl" gives script1.pl and "Output" gives Output1.
  TDocumentType* Files = RegisterDocumentType("FILE", "script.pl");
  TDocumentType* Logs = RegisterDocumentType("LOG", "Output");
  std::set<std::string> Missing;
  bool Answer = true;
  int Questions = 0;
  std::vector<std::string> Calls;
  // Holds the modules CreateModule makes, while the manager works with plain pointers to them. An
  // entry leaves through FreeModule or when this object is destroyed.
  std::vector<std::unique_ptr<TModule>> Owned;
  int Freed = 0;

  // Unregistering happens in this body because the overrides and Owned still exist here. Once it
  // ends, Owned destroys the modules before the base destructor runs, and the base must not be
  // left holding pointers to them.
  ~TTestManager() override {
    // The pages unregister themselves as they go.
    while (ModuleCount() > 0) UnregisterModule(Modules(0));
  }

protected:
  bool QueryReopen(TObject*, const std::string&) override {
    ++Questions;
    return Answer;
  }
  void ModuleRegistered(TObject*, const std::string& name) override { Calls.push_back("registered " + name); }
  bool LoadModule(TObject* module, const std::string& name) override {
    Calls.push_back("load " + name);
    // The call is written down before this test, so a failed load appears in Calls too, but does
    // not raise Loads.
    if (Missing.count(name)) return false;
    ++static_cast<TModule*>(module)->Loads;
    return true;
  }
  void ModuleClosing(TObject*, const std::string& name) override { Calls.push_back("closing " + name); }
  void FreeModule(TObject* module) override {
    ++Freed;
    // Erasing the owning pointer destroys the module, so the pointer passed in must not be used
    // afterwards.
    std::erase_if(Owned, [module](const auto& kept) { return kept.get() == module; });
  }
  TObject* CreateModule(TDocumentType* type) override {
    // Types other than the two registered here, null included, get no module.
    if (type != Files && type != Logs) return nullptr;
    Owned.push_back(std::make_unique<TModule>());
    return Owned.back().get();
  }
};

// Writes what it hears, with whether a module was bound at that moment.
class TLoggingLinker : public TMMLinker {
public:
  using TMMLinker::TMMLinker;
  std::vector<std::string> Heard;
  // Asking for the module inside the callback records the order of events: "bound" on closing
  // means the linker hears of it before it loses its module.
  void ModuleOpened() override { Heard.push_back(std::string("opened ") + (GetModule() ? "bound" : "unbound")); }
  void ModuleClosed() override { Heard.push_back(std::string("closed ") + (GetModule() ? "bound" : "unbound")); }
  void ModuleRenamed() override { Heard.push_back("renamed " + FileName()); }
};

class ModuleManagerTest : public testing::Test {
protected:
  TTestManager manager_;
  int changes_ = 0;
  void Count(TObject*) { ++changes_; }
  // Count is attached before each test body, so changes_ covers every notification from the first
  // open on.
  void SetUp() override { manager_.AddNotifyEvent(TNotifyEvent::Of<&ModuleManagerTest::Count>(this)); }
};

TEST_F(ModuleManagerTest, OpeningAnOpenFileAsksAndReloadsIntoTheSamePageOnlyOnYes) {
  struct Case {
    bool answer;
    int loads;
  };
  // Each answer gets its own manager, so the counts start at zero. Yes gives 2 loads, the first
  // open and the reload; No leaves it at 1. The question comes once either way.
  for (const Case c : {Case{true, 2}, Case{false, 1}}) {
    TTestManager manager;
    auto* first = static_cast<TModule*>(manager.OpenModule("/w/a.pl", manager.Files));
    ASSERT_NE(first, nullptr);
    manager.Answer = c.answer;
    EXPECT_EQ(manager.OpenModule("/w/a.pl", manager.Files), first) << c.answer;
    EXPECT_EQ(manager.Questions, 1);
    EXPECT_EQ(first->Loads, c.loads);
    EXPECT_EQ(manager.ModuleCount(), 1);
    // Opening the file a second time must not raise OpenCount, or the type would never seem fully
    // closed and its generated names would not start again.
    EXPECT_EQ(manager.Files->OpenCount, 1);
    // FindOrOpen never asks.
    EXPECT_EQ(manager.FindOrOpen("/w/a.pl", manager.Files), first);
    EXPECT_EQ(manager.Questions, 1);
  }
}

TEST_F(ModuleManagerTest, NamesCompareExactly) {
  TObject* lower = manager_.OpenModule("/w/a.pl", manager_.Files);
  TObject* upper = manager_.OpenModule("/w/A.pl", manager_.Files);
  EXPECT_NE(lower, upper);
  EXPECT_EQ(manager_.Questions, 0);
  EXPECT_EQ(manager_.ModuleCount(), 2);
  EXPECT_EQ(manager_.FindModule("/w/A.pl"), upper);
  // Case counts in the folder part as well as in the file name.
  EXPECT_EQ(manager_.FindModule("/W/a.pl"), nullptr);
}

TEST_F(ModuleManagerTest, AFailedFirstLoadFreesTheModuleAndAFailedReloadKeepsIt) {
  manager_.Missing.insert("/w/gone.pl");
  // The module is created before its load is tried, so a failure has to free it and leave neither
  // a registered name nor a raised OpenCount.
  EXPECT_EQ(manager_.OpenModule("/w/gone.pl", manager_.Files), nullptr);
  EXPECT_EQ(manager_.Freed, 1);
  EXPECT_EQ(manager_.ModuleCount(), 0);
  EXPECT_EQ(manager_.Files->OpenCount, 0);

  TObject* page = manager_.OpenModule("/w/a.pl", manager_.Files);
  auto linker = manager_.AddLinker<TLoggingLinker>("/w/a.pl", 0);
  manager_.Missing.insert("/w/a.pl");
  // Null here means only that the reload failed. The page is still registered under its name, so a
  // caller must not take null as a sign that it is gone.
  EXPECT_EQ(manager_.ReopenModule("/w/a.pl", manager_.Files), nullptr);
  EXPECT_EQ(manager_.FindModule("/w/a.pl"), page);
  EXPECT_EQ(manager_.Freed, 1);
  // The load is tried before the linkers are told of a closing, so a failed reload passes them by
  // unheard.
  EXPECT_TRUE(linker->Heard.empty());

  manager_.Missing.clear();
  EXPECT_EQ(manager_.ReopenModule("/w/a.pl", manager_.Files), page);
  // A successful reload is heard as a closing and an opening, and the linker has its module at
  // both moments.
  EXPECT_EQ((std::vector<std::string>{"closed bound", "opened bound"}), linker->Heard);
  // Reopening applies to open files only: a name that is not registered gives null.
  EXPECT_EQ(manager_.ReopenModule("/w/b.pl", manager_.Files), nullptr);
}

TEST_F(ModuleManagerTest, GeneratedNamesCountPerTypeFromOneSkipOpenNamesAndStartAgainWhenAllClosed) {
  const auto nameOf = [this](TObject* module) { return *manager_.ModuleName(module); };
  manager_.OpenModule("/w/script2.pl", manager_.Files);
  // The count gives 1, then passes over 2 because script2.pl is open, although under a folder, and
  // gives 3. Logs has a count of its own and starts at 1.
  TObject* s1 = manager_.NewModule(manager_.Files);
  TObject* s3 = manager_.NewModule(manager_.Files);
  TObject* o1 = manager_.NewModule(manager_.Logs);
  EXPECT_EQ(nameOf(s1), "script1.pl");
  EXPECT_EQ(nameOf(s3), "script3.pl");
  EXPECT_EQ(nameOf(o1), "Output1");
  EXPECT_EQ(manager_.NewModule(nullptr), nullptr);

  // Closing some keeps the count going; closing all of a type starts it again.
  manager_.UnregisterModule(s1);
  // script1.pl is free again, but two files are still open, so the count goes on from 3 to 4
  // instead of filling the gap.
  EXPECT_EQ(nameOf(manager_.NewModule(manager_.Files)), "script4.pl");
  while (manager_.ModuleCount() > 0) manager_.UnregisterModule(manager_.Modules(0));
  // With no file left open the count is back at its start, so the name is script1.pl once more.
  EXPECT_EQ(nameOf(manager_.NewModule(manager_.Files)), "script1.pl");
  EXPECT_EQ(nameOf(manager_.NewModule(manager_.Logs)), "Output1");
}

TEST_F(ModuleManagerTest, LinkersWaitBindOnOpenFollowRenamesAndWaitAgainOnClose) {
  // The data of a linker is the type its file opens with.
  auto linker = manager_.AddLinker<TLoggingLinker>("/w/a.pl", reinterpret_cast<intptr_t>(manager_.Files));
  EXPECT_EQ(linker->Manager(), &manager_);
  EXPECT_EQ(linker->GetModule(), nullptr);
  // A linker whose file is not open waits in the manager's list under its file name until that
  // name is opened.
  EXPECT_EQ(manager_.WaitingLinkerCount(), 1);

  TObject* page = manager_.OpenModule("/w/a.pl", manager_.Files);
  EXPECT_EQ(linker->GetModule(), page);
  EXPECT_EQ(manager_.WaitingLinkerCount(), 0);

  manager_.RenameModule(page, "/w/b.pl");
  EXPECT_EQ(linker->FileName(), "/w/b.pl");
  EXPECT_EQ(manager_.FindModule("/w/b.pl"), page);
  EXPECT_EQ(manager_.FindModule("/w/a.pl"), nullptr);

  manager_.UnregisterModule(page);
  // The linker heard "closed bound" during the call and is unbound only after it. It then waits
  // under the renamed file, /w/b.pl, which is why Open below finds that name.
  EXPECT_EQ(linker->GetModule(), nullptr);
  EXPECT_EQ(manager_.WaitingLinkerCount(), 1);
  EXPECT_EQ((std::vector<std::string>{"opened bound", "renamed /w/b.pl", "closed bound"}), linker->Heard);

  // A linker made for an open file binds at once without hearing of the opening; Open of a
  // waiting linker opens its file.
  TObject* again = linker->Open();
  EXPECT_EQ(again, manager_.FindModule("/w/b.pl"));
  auto late = manager_.AddLinker<TLoggingLinker>("/w/b.pl", 0);
  EXPECT_EQ(late->GetModule(), again);
  EXPECT_TRUE(late->Heard.empty());
  auto own = manager_.AddModuleLinker<TLoggingLinker>(again);
  EXPECT_EQ(own->FileName(), "/w/b.pl");

  // A linker that goes leaves its module's list.
  own.reset();
  late.reset();
  manager_.UnregisterModule(again);
  // Three linkers were bound to this module and two are gone, so only the remaining one goes back
  // to waiting. A count of 3 would mean that destroyed linkers were still listed.
  EXPECT_EQ(manager_.WaitingLinkerCount(), 1);
  linker.reset();
  EXPECT_EQ(manager_.WaitingLinkerCount(), 0);
}

TEST_F(ModuleManagerTest, UnknownModulesRaiseNotFoundEditor) {
  TObject stranger;
  // Built with the same Format call and pointer conversion as the message is expected to use,
  // since the printed address differs from run to run.
  const std::string expected = Format("Not found Editor: %p", static_cast<const void*>(&stranger));
  try {
    manager_.RenameModule(&stranger, "/w/x.pl");
    FAIL() << "no exception";
  } catch (const EModuleManagerError& e) {
    EXPECT_EQ(expected, e.what());
  }
  EXPECT_THROW(manager_.AddModuleLinker<TLoggingLinker>(&stranger), EModuleManagerError);
  // Unregistering an unknown module does nothing.
  manager_.UnregisterModule(&stranger);
  // None of the hooks that write to Calls may run for a module the manager does not know.
  EXPECT_EQ(manager_.Calls.size(), 0u);
  // Renaming onto another open module's name is refused and keeps both.
  TObject* a = manager_.OpenModule("/w/a.pl", manager_.Files);
  TObject* b = manager_.OpenModule("/w/b.pl", manager_.Files);
  EXPECT_THROW(manager_.RenameModule(a, "/w/b.pl"), EModuleManagerError);
  // Both names still lead to their own modules, so the clash has to be found before either entry
  // is changed.
  EXPECT_EQ(manager_.FindModule("/w/a.pl"), a);
  EXPECT_EQ(manager_.FindModule("/w/b.pl"), b);
}

TEST_F(ModuleManagerTest, ListenersHearOncePerOpenAndTheCallsComeInOrder) {
  manager_.OpenModule("/w/a.pl", manager_.Files);
  EXPECT_EQ(changes_, 1);
  manager_.ReopenModule("/w/a.pl", manager_.Files);
  // A reload closes and registers the module again, yet listeners hear one change for it, not two.
  EXPECT_EQ(changes_, 2);
  // On a reload, loading comes first and closing and registering follow. That order is what lets a
  // failed load leave the open module as it was.
  EXPECT_EQ((std::vector<std::string>{"load /w/a.pl", "registered /w/a.pl", "load /w/a.pl", "closing /w/a.pl",
                                      "registered /w/a.pl"}),
            manager_.Calls);
  EXPECT_EQ(manager_.IndexOfModule(manager_.FindModule("/w/a.pl")), 0);
  // An index past the last module gives null instead of an error.
  EXPECT_EQ(manager_.Modules(1), nullptr);
}

TEST(ModuleManagerLifetime, ALinkerThatOutlivesItsManagerTouchesNothing) {
  std::unique_ptr<TLoggingLinker> bound;
  std::unique_ptr<TLoggingLinker> waiting;
  {
    TTestManager manager;
    manager.OpenModule("/w/a.pl", manager.Files);
    bound = manager.AddLinker<TLoggingLinker>("/w/a.pl", 0);
    waiting = manager.AddLinker<TLoggingLinker>("/w/b.pl", 0);
  }
  // The manager went at the end of the block while both linkers lived on, so it must have cleared
  // their pointers to it, for the bound linker as well as the waiting one.
  EXPECT_EQ(bound->Manager(), nullptr);
  EXPECT_EQ(waiting->Manager(), nullptr);
  EXPECT_EQ(bound->GetModule(), nullptr);
  EXPECT_EQ(waiting->Open(), nullptr);
  // Destroying a linker normally takes it out of a list kept by the manager. With the manager
  // gone, its destructor has to skip that step, for both kinds of linker.
  bound.reset();
  waiting.reset();
}

}  // namespace
}  // namespace qm
