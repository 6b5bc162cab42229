// A drop target for dragged files.
#include "ui/FileDropTarget.h"

#include <filesystem>
#include <system_error>

#include "platform/gui/MimeDataObject.h"

namespace qm {

namespace {

TFormatEtc FileListFormat() { return {CF_HDROP, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

std::vector<std::string> LocalFilesOf(const TStgMedium& medium) {
  std::vector<std::string> files;
  for (const std::filesystem::path& file : DroppedFiles(medium)) {
    // A name that no longer leads anywhere (a file moved during the drag, a dangling link) has
    // nothing to open.
    std::error_code error;
    if (!std::filesystem::exists(file, error)) continue;
    files.push_back(file.string());
  }
  return files;
}

}  // namespace

TFileDropTarget::TFileDropTarget() : TDropTarget({FileListFormat()}) {
  OnDragEnter = TDragEvent::Of<&TFileDropTarget::ChooseCopy>(this);
  OnDragOver = TDragEvent::Of<&TFileDropTarget::ChooseCopy>(this);
  OnDrop = TDragEvent::Of<&TFileDropTarget::ReadFiles>(this);
}

bool TFileDropTarget::Accepts() {
  bool accept = true;
  if (OnQueryDrop) OnQueryDrop(this, accept);
  return accept;
}

HRESULT TFileDropTarget::DragEnter(const std::shared_ptr<TDataObject>& data, uint32_t keyState, QPoint point,
                                   uint32_t& effect) {
  if (!Accepts()) {
    effect = DROPEFFECT_NONE;
    return S_OK;
  }
  return TDropTarget::DragEnter(data, keyState, point, effect);
}

HRESULT TFileDropTarget::DragOver(uint32_t keyState, QPoint point, uint32_t& effect) {
  if (!Accepts()) {
    effect = DROPEFFECT_NONE;
    return S_OK;
  }
  return TDropTarget::DragOver(keyState, point, effect);
}

void TFileDropTarget::ChooseCopy(TDataObject* /*data*/, uint32_t /*keyState*/, uint32_t& effect, QPoint /*point*/) {
  effect = DROPEFFECT_COPY;
}

void TFileDropTarget::ReadFiles(TDataObject* data, uint32_t /*keyState*/, uint32_t& effect, QPoint /*point*/) {
  effect = DROPEFFECT_COPY;
  TStgMedium medium;
  // Asked once more: the owner may have become unable to take files since the last move.
  if (!Accepts() || !data || data->GetData(FileListFormat(), medium) != S_OK) {
    effect = DROPEFFECT_NONE;
    return;
  }
  const std::vector<std::string> files = LocalFilesOf(medium);
  if (OnDropFiles) OnDropFiles(this, files);
}

std::vector<std::string> DroppedLocalFiles(TDataObject& data) {
  TStgMedium medium;
  if (data.GetData(FileListFormat(), medium) != S_OK) return {};
  return LocalFilesOf(medium);
}

}  // namespace qm
