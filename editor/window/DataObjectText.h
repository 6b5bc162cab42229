// Text taken from a data object (a drop, or the clipboard's object on paste): the first of the
// editor's four formats on offer, decoded into the editor's private layouts.
#pragma once

#include <cstdint>
#include <optional>

#include "editor/control/ControlerClipboard.h"
#include "platform/gui/DataObject.h"

namespace qm {

struct TDataObjectText {
  // A format was on offer; later formats were not tried.
  bool Handled = false;
  // The format that was read; 0 when none was.
  uint16_t Format = 0;
  // Nothing when the offered format could not be rendered or held no text.
  std::optional<TClipboardText> Text;
};

// Stream text, box text, Unicode text (at least 4 bytes, up to the first zero character),
// then ANSI text (UTF-8 here; at least 2 bytes, the last dropped, up to the first zero), in
// that order. A format not on offer lets the next be tried; one on offer that fails to render
// ends the search with no text, so text is never taken from a format the offerer ranked lower.
TDataObjectText ReadDataObjectText(TDataObject& data);

}  // namespace qm
