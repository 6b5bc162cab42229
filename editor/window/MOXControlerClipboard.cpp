// The desktop clipboard as a pane controller sees it.
#include "editor/window/MOXControlerClipboard.h"

#include <memory>

#include "editor/window/DataObjectText.h"
#include "editor/window/MOXClipboardDataObject.h"
#include "platform/gui/Clipboard.h"
#include "platform/rtl/MemoryStream.h"

namespace qm {

// Carries text between a pane controller and the desktop clipboard. Put wraps the bytes in a new
// stream and data object and reports whether the clipboard took it; Take returns nothing when the
// clipboard has no object.
bool TMOXControlerClipboard::Put(const TClipboardText& text) {
  auto stream = std::make_shared<TMemoryStream>(text.Bytes);
  return OleSetClipboard(std::make_shared<TMOXClipboardDataObject>(std::move(stream), text.Box)) == S_OK;
}

std::optional<TClipboardText> TMOXControlerClipboard::Take() {
  const std::shared_ptr<TDataObject> data = OleGetClipboard();
  if (!data) return std::nullopt;
  return ReadDataObjectText(*data).Text;
}

}  // namespace qm
