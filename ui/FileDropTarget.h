// A drop target for files dragged from the file manager or another program: it takes the local
// files of a URI list and hands them to its owner. The owner may refuse a drag as it goes.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/DropTarget.h"
#include "platform/rtl/Object.h"

namespace qm {

class TFileDropTarget : public TDropTarget, public TObject {
public:
  // accept comes in true; false refuses the drag (the no-drop cursor) until the next ask.
  using TQueryDropEvent = TMethod<void(TObject* sender, bool& accept)>;
  // The dropped files that exist, as absolute paths, in the order of the list.
  using TDropFilesEvent = TMethod<void(TObject* sender, const std::vector<std::string>& files)>;

  TFileDropTarget();

  // Asked on every enter and move of a drag.
  TQueryDropEvent OnQueryDrop;
  TDropFilesEvent OnDropFiles;

  HRESULT DragEnter(const std::shared_ptr<TDataObject>& data, uint32_t keyState, QPoint point,
                    uint32_t& effect) override;
  HRESULT DragOver(uint32_t keyState, QPoint point, uint32_t& effect) override;

private:
  bool Accepts();
  void ChooseCopy(TDataObject* data, uint32_t keyState, uint32_t& effect, QPoint point);
  void ReadFiles(TDataObject* data, uint32_t keyState, uint32_t& effect, QPoint point);
};

// The local files of a dragged object's file list that exist; other URIs are left out.
std::vector<std::string> DroppedLocalFiles(TDataObject& data);

}  // namespace qm
