// What a pane's controller needs of the clipboard: its own text put there, and the best text
// on offer taken back. The window side implements it over the desktop clipboard.
#pragma once

#include <optional>
#include <string>

namespace qm {

// Bytes in the editor's private layouts: UTF-16LE units for a stream, or the counted rows of
// a box (see ClipTextLayout.h).
struct TClipboardText {
  bool Box = false;
  std::string Bytes;
};

class TControlerClipboard {
public:
  virtual ~TControlerClipboard() = default;
  // False when the clipboard refused the data.
  virtual bool Put(const TClipboardText& text) = 0;
  // The first usable format on offer (stream text, box text, Unicode text, ANSI text),
  // converted to the private layouts; nothing when none is on offer.
  virtual std::optional<TClipboardText> Take() = 0;
};

}  // namespace qm
