// The editor windows as the main window reaches them. Opening files and the pages' codes by file
// name go through the module manager: until it is plugged in here, those do nothing and find no
// page. The execution line and the line tracking of a debug session act on the source pages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QPointer>

#include "ide/mainform/MainFormLinks.h"

class QMdiArea;

namespace qm {

class TEditorFrame;
class TEditorWindow;
class TPerlModuleManager;

class TEditorWindowsAdapter : public TEditorWindowsLink {
public:
  // New windows go into area.
  explicit TEditorWindowsAdapter(QMdiArea* area, TPerlModuleManager* modules = nullptr);

  bool IsEditorWindow(const QWidget* child) const override;
  // The window output pages go to, or one that holds nothing but output pages.
  bool IsOutputWindow(const QWidget* child) const override;
  QWidget* ClosingEditorWindow() const override;
  // Placed as stored while a desktop is restored and the environment asks for it, else filling
  // the area when asked, else where the area puts a new window.
  QWidget* NewEditorWindow(TComponent* owner, int32_t tag) override;
  // Each opened page comes to the front; a file that cannot be opened was reported and the
  // others still open.
  void OpenFiles(const std::vector<std::string>& names) override;
  void OpenFile(const std::string& name, TCharCode code) override;
  void CheckOutsideChanges(QWidget* editorWindow) override;
  void ApplyEnvironment(QWidget* editorWindow) override;
  void ApplyKeyMap(QWidget* editorWindow, const TKeyControler& keys) override;
  void UpdateStatus(QWidget* editorWindow, TEditorStatusBar& bar) override;
  void FocusEditor(QWidget* editorWindow) override;
  void StartLineTracking() override;
  void EndLineTracking() override;
  bool ShowExecutionLine(const std::string& fileName, int32_t line) override;
  void ClearExecutionLine() override;
  void MarkLoaded(const std::string& fileName) override;
  bool PageCharCode(const std::string& fileName, TCharCode& code) const override;

private:
  std::vector<TEditorFrame*> SourcePages() const;

  QPointer<QMdiArea> area_;
  TPerlModuleManager* modules_;
};

}  // namespace qm
