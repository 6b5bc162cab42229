// The CGI request queue's tool window: it lists the requests waiting to run, switches the queue
// between running and stopped, and cancels requests, each cancellation shown in the browser
// window that submitted the request.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/BaseToolWindow.h"

class QFont;
class QToolBar;
class QTreeView;

namespace qm {

class TActionList;
class TCGICueManager;
class TCGICueListModel;
class TPopupMenu;

class TCGICueWindow : public TBaseToolWindow {
public:
  // The queue it shows and serves; null: the global queue (none: an empty list).
  explicit TCGICueWindow(TComponent* owner = nullptr, TCGICueManager* queue = nullptr);
  ~TCGICueWindow() override;

  // Whether queued requests are started: true from the window's creation on, changed only by
  // "CGI_Resume" and "CGI_Stop".
  bool Active() const { return active_; }
  void SetListFont(const QFont& font) override;

  // -1 when no request is selected.
  int32_t Selected() const;
  void Select(int32_t index);
  // Shows the cancellation of the request in the frame that submitted it and takes it from the queue.
  void CancelRequest(int32_t index);
  void CancelAll();

  void LoadState(TStoreReader& reader) override;
  void SaveState(TStoreWriter& writer) override;

  // Starts the next queued request (the run path's work); empty: nothing is started.
  std::function<void()> StartNextRequest;

  TCGICueManager* Queue() const { return queue_; }
  QTreeView& List() const { return *list_; }
  QToolBar& ToolBar() const { return *toolBar_; }
  TActionList& Actions() const { return *actions_; }
  TPopupMenu& PopupMenu() const { return *popupMenu_; }

private:
  void CreateCommands();
  void CreateToolBar();
  void QueueChanged();
  void PostCancellation(int32_t index);

  void ResumeExecute(TObject* sender);
  void ResumeUpdate(TObject* sender);
  void StopExecute(TObject* sender);
  void StopUpdate(TObject* sender);
  void DeleteExecute(TObject* sender);
  void DeleteUpdate(TObject* sender);
  void ClearExecute(TObject* sender);
  void ClearUpdate(TObject* sender);
  void ToggleToolbarExecute(TObject* sender);
  void ToggleToolbarUpdate(TObject* sender);

  TCGICueManager* queue_;
  TCGICueListModel* model_;
  QTreeView* list_;
  QToolBar* toolBar_;
  TActionList* actions_;
  TPopupMenu* popupMenu_;
  bool active_ = true;
};

}  // namespace qm
