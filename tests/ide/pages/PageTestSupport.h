// Stand-ins of the module manager and main window for the pages' tests, and an answerer that
// presses the buttons given, in turn, on the message boxes the pages show.
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "ide/GlobalObjects.h"
#include "ide/pages/BaseEditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "ide/pages/PageModules.h"
#include "ide/pages/PageShell.h"
#include "tests/gui/QueuedAnswers.h"

namespace qm::test {

class TStandInModules : public TPageModules {
public:
  std::vector<std::string> Taken;
  std::vector<const TBaseEditorFrame*> Gone;
  std::vector<std::string> Renamed;
  int Reopened = 0;

  void PageDestroyed(TBaseEditorFrame& page) override { Gone.push_back(&page); }
  bool ReopenPage(TBaseEditorFrame& page) override {
    ++Reopened;
    return page.MOXDocManager1().Open(page.MOXDocManager1().FileName());
  }
  void RenamePage(TBaseEditorFrame&, const std::string& name) override { Renamed.push_back(name); }
  bool NameTaken(const std::string& name, const TBaseEditorFrame&) const override {
    for (const std::string& taken : Taken)
      if (taken == name) return true;
    return false;
  }
  // The rectangle a desktop being restored keeps for every window; empty while none is.
  QRect Stored;
  bool StoredWindowRect(int32_t, QRect& rect) const override {
    rect = Stored;
    return !Stored.isNull();
  }
};

class TStandInShell : public TPageShell {
public:
  bool WithoutQuestions = false;
  bool ClosingAll = true;
  // The names the save dialog gives, in turn; none left cancels it.
  std::deque<std::string> SaveNames;
  TCharCode ChosenCode = TCharCode::ccUnknown;
  int Dialogs = 0;
  QPointer<TEditorWindow> Target;
  // The bar of the window taken as the active one.
  TEditorStatusBar* Bar = nullptr;
  const TEditorWindow* Active = nullptr;

  bool CloseWithoutQuestions() const override { return WithoutQuestions; }
  void StopClosingAll() override { ClosingAll = false; }
  TEditorStatusBar* StatusBarFor(const TEditorWindow& window) override { return &window == Active ? Bar : nullptr; }
  bool AskSaveName(TSaveNameRequest& request) override {
    ++Dialogs;
    if (SaveNames.empty()) return false;
    request.FileName = SaveNames.front();
    SaveNames.pop_front();
    if (ChosenCode != TCharCode::ccUnknown) request.Code = ChosenCode;
    return true;
  }
  TImageList* TabImages() override { return nullptr; }
  int32_t TargetWindowTag() const override { return -1; }
  TEditorWindow* NewEditorWindow() override {
    newWindows_.emplace_back(new TEditorWindow());
    return newWindows_.back();
  }
  TEditorWindow* TargetEditorWindow() override {
    if (!Target) Target = new TEditorWindow();
    return Target;
  }
  // A window left behind would outlive the test: the next test's output pages would go to it,
  // as the program keeps its output window for the whole run.
  void DeleteWindows() {
    for (const QPointer<TEditorWindow>& window : newWindows_) delete window.data();
    newWindows_.clear();
    delete Target.data();
  }
  ~TStandInShell() override { DeleteWindows(); }

private:
  std::vector<QPointer<TEditorWindow>> newWindows_;
};

// Plugs the stand-ins in and gives the pages an environment option of their own.
class TPageTestBase {
public:
  TPageTestBase() {
    SetPageModules(&Modules);
    SetPageShell(&Shell);
    if (!EnvironmentOption) {
      EnvironmentOption = std::make_unique<TEnvironmentOption>();
      ownsEnvironment_ = true;
    }
    keptBackup_ = EnvironmentOption->Backup;
    keptHideTab_ = EnvironmentOption->HideTab;
    EnvironmentOption->Backup = false;
    EnvironmentOption->HideTab = false;
  }
  ~TPageTestBase() {
    Shell.DeleteWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetPageModules(nullptr);
    SetPageShell(nullptr);
    if (ownsEnvironment_) {
      EnvironmentOption.reset();
    } else {
      EnvironmentOption->Backup = keptBackup_;
      EnvironmentOption->HideTab = keptHideTab_;
    }
  }

  TStandInModules Modules;
  TStandInShell Shell;

private:
  bool ownsEnvironment_ = false;
  bool keptBackup_ = false;
  bool keptHideTab_ = false;
};

}  // namespace qm::test
