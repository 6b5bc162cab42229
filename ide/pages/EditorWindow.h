// The MDI child that holds editor pages as the tabs of its strip. It shows one page at a time,
// asks every page before it closes, checks its pages for files other programs changed, and takes
// pages dragged from its own strip or another window's. A window exists while it has a page:
// removing the last one deletes it once the current event has been handled.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/BaseMDIChildForm.h"

class QStackedLayout;

namespace qm {

class TBaseEditorFrame;
class TCustomFakeTab;
class TFakeTab;
struct THintInfo;

class TEditorWindow : public TBaseMDIChildForm {
public:
  explicit TEditorWindow(TComponent* owner = nullptr, QWidget* parent = nullptr);
  // Frees its pages first.
  ~TEditorWindow() override;

  TFakeTab& FakeTab1() const { return *fakeTab1_; }

  // After the current tab, shown with focus.
  void AddPage(TBaseEditorFrame* page);
  // At index, not shown.
  void InsertPage(int index, TBaseEditorFrame* page);
  void AddPageFirst(TBaseEditorFrame* page) { InsertPage(0, page); }
  void RemovePage(TBaseEditorFrame* page);

  int PageCount() const { return static_cast<int>(pages_.size()); }
  TBaseEditorFrame* Pages(int index) const;
  int IndexOfPage(const TBaseEditorFrame* page) const;
  // The page of the current tab, or null.
  TBaseEditorFrame* ActiveFrame() const;
  TBaseEditorFrame* CurrentPage() const { return currentPage_; }
  bool ActiveCanSave() const;
  bool ActiveCanSaveAs() const;

  void ShowPage(TBaseEditorFrame* page, bool focus);
  void ShowCurrent(bool focus);
  void UpdateTabCaption(TBaseEditorFrame* page);
  void UpdateTabImages();
  void UpdateTabBar();

  bool AnyModified() const;
  // Saves every changed page in tab order; the first failure stops it.
  bool SaveAll();
  void CheckChangedOutside();
  void ApplyEnvironmentAll();
  void ReapplyOptionsAll();

  // The pages' questions, then whether each page can close.
  bool CloseQuery() override;
  // Set once the window has lost its last page and waits to be deleted.
  bool Released() const { return released_; }
  // The window last released that is not deleted yet, or null.
  static TEditorWindow* ClosingWindow();

protected:
  void DoClose(TCloseAction& action) override;
  void changeEvent(QEvent* event) override;
  // The focus given to the window (as when the one in front closes) goes to its page's editor.
  void focusInEvent(QFocusEvent* event) override;

private:
  void TabChanged(TCustomFakeTab& sender);
  void TabImageIndex(TCustomFakeTab& sender, int tabIndex, int& imageIndex);
  void TabHint(TCustomFakeTab& sender, THintInfo& info, bool& canShow);
  void TabDragDrop(TCustomFakeTab& sender, int targetIndex, TCustomFakeTab& source, int sourceIndex);
  // Takes page without showing it: its parent, its place in the list and its tab.
  void PlacePage(int index, TBaseEditorFrame* page);
  void Release();
  // Selects the tab without the strip's change showing its page.
  void SelectTab(int index);

  TFakeTab* fakeTab1_;
  QStackedLayout* stack_;
  std::vector<TBaseEditorFrame*> pages_;
  TBaseEditorFrame* currentPage_ = nullptr;
  bool released_ = false;
  bool destroying_ = false;
  bool selecting_ = false;
};

// The editor window a tab strip belongs to, or null.
TEditorWindow* EditorWindowOfStrip(TCustomFakeTab& strip);

}  // namespace qm
