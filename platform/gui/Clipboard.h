// The desktop clipboard as a place for data objects.
#pragma once

#include <memory>

#include "platform/gui/DataObject.h"

namespace qm {

// Puts the object on the clipboard (null empties it); its formats are rendered when a reader
// asks. The clipboard keeps it alive until something else replaces it.
HRESULT OleSetClipboard(std::shared_ptr<TDataObject> data);
// What the clipboard holds: our own object when this process put it there; null when empty.
std::shared_ptr<TDataObject> OleGetClipboard();
// Renders every format of our object now and leaves the rendered data on the clipboard, so
// that it stays readable after the object is gone.
HRESULT OleFlushClipboard();
// Whether the clipboard offers text ("text/plain"), whoever put it there.
bool ClipboardHoldsText();

}  // namespace qm
