/*
 * Builds and clears away the program state around each main window test and implements the
 * recording doubles. The doubles that keep a log append to one shared list, so a test can check
 * the order of calls across different parts of the window, while plain state queries leave no
 * entry. SetUp creates the histories, the global objects and the menu commands in that order, and
 * TearDown frees them in reverse once the window is gone. Message boxes are answered from a timer,
 * because the code under test is blocked while a box is open.
 */
#include "tests/ide/mainform/MainFormFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <utility>

#include "ide/GlobalHistory.h"
#include "ide/GlobalObjects.h"
#include "ide/StartUp.h"
#include "ide/actions/MenuDefinitions.h"
#include "ide/options/RegistryKeys.h"
#include "platform/os/Registry.h"
#include "ui/BaseToolWindow.h"

namespace qm::test {

namespace {

// Joined("OpenFiles", {"a.pl", "b.pl"}) gives "OpenFiles a.pl b.pl"; an empty list leaves the bare
// call name.
std::string Joined(const std::string& call, const std::vector<std::string>& names) {
  std::string text = call;
  for (const std::string& name : names) text += " " + name;
  return text;
}

// A null window is logged as "<null>", so tests can expect a call made without a window.
std::string NameOf(const QWidget* window) { return window ? window->objectName().toStdString() : "<null>"; }

}  // namespace

bool TEditorWindowsDouble::IsEditorWindow(const QWidget* child) const {
  return std::find(editorWindows.begin(), editorWindows.end(), child) != editorWindows.end();
}

bool TEditorWindowsDouble::IsOutputWindow(const QWidget* child) const {
  return std::find(outputWindows.begin(), outputWindows.end(), child) != outputWindows.end();
}

QWidget* TEditorWindowsDouble::NewEditorWindow(TComponent* /*owner*/, int32_t tag) {
  log_.push_back("NewEditorWindow " + std::to_string(tag));
  return nullptr;
}

void TEditorWindowsDouble::OpenFiles(const std::vector<std::string>& names) { log_.push_back(Joined("OpenFiles", names)); }

// The character code is logged as its number, so opening a.pl with code 0 reads "OpenFile a.pl 0".
void TEditorWindowsDouble::OpenFile(const std::string& name, TCharCode code) {
  log_.push_back("OpenFile " + name + " " + std::to_string(static_cast<int>(code)));
}

void TEditorWindowsDouble::CheckOutsideChanges(QWidget* editorWindow) {
  log_.push_back("CheckOutsideChanges " + NameOf(editorWindow));
}

void TEditorWindowsDouble::ApplyEnvironment(QWidget* editorWindow) {
  log_.push_back("ApplyEnvironment " + NameOf(editorWindow));
}

void TEditorWindowsDouble::ApplyKeyMap(QWidget* editorWindow, const TKeyControler& /*keys*/) {
  log_.push_back("ApplyKeyMap " + NameOf(editorWindow));
}

void TEditorWindowsDouble::UpdateStatus(QWidget* editorWindow, TEditorStatusBar& /*bar*/) {
  log_.push_back("UpdateStatus " + NameOf(editorWindow));
}

void TEditorWindowsDouble::FocusEditor(QWidget* editorWindow) { log_.push_back("FocusEditor " + NameOf(editorWindow)); }

bool TEditorWindowsDouble::ShowExecutionLine(const std::string& fileName, int32_t line) {
  log_.push_back("ShowExecutionLine " + fileName + " " + std::to_string(line));
  return true;
}

bool TEditorWindowsDouble::PageCharCode(const std::string& /*fileName*/, TCharCode& /*code*/) const { return false; }

void TProjectDouble::OpenProject(const std::string& fileName) {
  log_.push_back("OpenProject " + fileName);
  openProject = fileName;
}

// Logged before the refusal is looked at, so a refused attempt is visible too. On refusal
// openProject keeps its name and IsOpen stays true.
bool TProjectDouble::CloseProject() {
  log_.push_back("CloseProject");
  if (refuseClose) return false;
  openProject.clear();
  return true;
}

// SaveProject(true) logs "SaveProject close". A false result stands for the user cancelling, and
// is set apart from refuseClose, which only CloseProject heeds.
bool TProjectDouble::SaveProject(bool close) {
  log_.push_back(std::string("SaveProject") + (close ? " close" : ""));
  return !refuseQuestions;
}

bool TProjectDouble::SaveProjectAs(bool close) {
  log_.push_back(std::string("SaveProjectAs") + (close ? " close" : ""));
  return !refuseQuestions;
}

bool TProjectDouble::QueryCloseProject() {
  log_.push_back("QueryCloseProject");
  return !refuseQuestions;
}

// Opens the project files and leaves the others in the caller's list in their order: {"a.pl",
// "p.qnp", "b.txt"} opens p.qnp and comes back as {"a.pl", "b.txt"}.
void TProjectDouble::TakeProjectFiles(std::vector<std::string>& names) {
  std::vector<std::string> rest;
  for (const std::string& name : names) {
    // The length test must come first: for a name under four characters, size() - 4 would wrap
    // round and compare would throw.
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".qnp") == 0)
      OpenProject(name);
    else
      rest.push_back(name);
  }
  names = rest;
}

std::string TCgiRunDouble::TakeKeptOutput() {
  log_.push_back("TakeKeptOutput");
  hasKeptOutput = false;
  // Hands the text over and empties the member in one step, so a second call returns an empty
  // string.
  return std::exchange(keptOutput, {});
}

void TCgiRunDouble::DiscardKeptOutput() {
  log_.push_back("DiscardKeptOutput");
  hasKeptOutput = false;
  keptOutput.clear();
}

void TCgiRunDouble::ShowResponse(const std::string& response, bool newWindow) {
  log_.push_back(std::string("ShowResponse ") + (newWindow ? "new " : "") + response);
}

void TToolBarsDouble::CloseCustomize() {
  log_.push_back("CloseCustomize");
  customizeShowing = false;
}

void MainFormFixture::SetUp() {
  TRegistry registry;
  // Done before anything is created, so that settings left by an earlier test cannot be read into
  // this one.
  registry.DeleteKey(std::string("\\") + kProgramRegistryRoot);
  CreateHistories();
  CreateGlobalObjects();
  CreateMenuActions();
}

void MainFormFixture::TearDown() {
  // A QPointer turns null when its window is destroyed, so a window that freed itself is not
  // deleted twice. The window goes first, while the commands, global objects and histories are
  // still alive.
  delete form.data();
  FreeMenuActions();
  FreeGlobalObjects();
  FreeHistories();
  // This list is global and would otherwise carry its names into the next test.
  PendingOpenFiles.clear();
}

// The links are plain pointers to members of the fixture. They stay valid for the window's whole
// life because TearDown deletes the window before the members go.
TMainFormLinks MainFormFixture::AllDoubles() {
  TMainFormLinks links;
  links.EditorWindows = &editors;
  links.Project = &project;
  links.Debugger = &debugger;
  links.CgiRun = &cgiRun;
  links.FindDialogs = &findDialogs;
  links.ToolBars = &toolBars;
  return links;
}

TMainForm& MainFormFixture::MakeMainForm(const TMainFormLinks& links) {
  auto* made = new TMainForm();
  made->Links() = links;
  form = made;
  made->AfterConstruction();
  return *made;
}

void MainFormFixture::ShowMainForm(TMainForm& main) {
  main.show();
  // The first showing ends in a call queued to the window.
  QCoreApplication::sendPostedEvents(&main, QEvent::MetaCall);
}

class TBoxAnswerer::TWatch : public QObject {
public:
  explicit TWatch(TBoxAnswerer& owner) : owner_(owner) {
    connect(&timer_, &QTimer::timeout, this, [this] { LookForBox(); });
    timer_.start(5);
  }

private:
  void LookForBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The active modal widget may be another kind of dialog, or a box not yet on screen; both are
    // left for a later tick, 5 ms on.
    if (!box || !box->isVisible()) return;
    // The text is taken before the press, since closing the box lets its owner destroy it.
    owner_.texts_.push_back(box->text().toStdString());
    if (QAbstractButton* button = box->button(owner_.press_))
      button->click();
    else
      box->reject();
  }

  TBoxAnswerer& owner_;
  QTimer timer_;
};

TBoxAnswerer::TBoxAnswerer(QMessageBox::StandardButton press) : press_(press), watch_(new TWatch(*this)) {}

// Ends the polling, so a box that shows after this point is no longer answered; keep the object
// alive across the call that opens the box.
TBoxAnswerer::~TBoxAnswerer() { delete watch_; }

}  // namespace qm::test
