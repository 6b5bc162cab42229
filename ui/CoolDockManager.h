// The dock manager of a docking bar: keeps the bar's docked windows in a frame tree, gives each
// its place under a caption bar, paints the captions, and writes and reads the arrangement.
#pragma once

#include <QRect>

#include "platform/gui/DockManager.h"
#include "ui/CoolDockTree.h"

namespace qm {

class TCoolDockBar;

class TCoolDockManager : public TDockManager {
public:
  explicit TCoolDockManager(TCoolDockBar& bar);
  ~TCoolDockManager() override;

  TCoolDockTree& Tree() { return tree_; }
  const TCoolDockTree& Tree() const { return tree_; }
  // Takes the bar's caption height, splitter width and direction, and lays out again.
  void Configure();
  // Gives every docked window the place its frame has (when no update is pending).
  void ApplyBounds();
  bool Loading() const { return loading_; }

  void BeginUpdate() override;
  void EndUpdate() override;
  QRect GetControlBounds(TDockControl* control) const override;
  void InsertControl(TDockControl* control, TAlign insertAt, TDockControl* dropControl) override;
  // Reads the rest of the stream whole; a stream that is not one whole layout changes nothing.
  void LoadFromStream(TStream& stream) override;
  void PaintSite(TCanvas& canvas) override;
  void PositionDockRect(TDockControl* client, TDockControl* dropControl, TAlign dropAlign, QRect& dockRect) override;
  void RemoveControl(TDockControl* control) override;
  void ResetBounds(bool force) override;
  void SaveToStream(TStream& stream) override;
  void SetReplacingControl(TDockControl* control) override;

  // The bytes SaveToStream writes; LoadLayout reads them and tells whether they were taken.
  std::string SavedLayout() const;
  bool LoadLayout(std::string_view bytes);

private:
  TCoolDockBar& bar_;
  TCoolDockTree tree_;
  int updates_ = 0;
  bool loading_ = false;
  TCoolDockFrame* replacing_ = nullptr;
  QRect lastRect_;
};

}  // namespace qm
