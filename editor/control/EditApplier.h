// What undo and redo do to the document. The kernel implements it: it turns a place into a row
// position in the current wrapping, edits the document without recording, and moves the caret.
#pragma once

#include <cstdint>

#include "editor/control/EditRecords.h"

namespace qm {

class TEditTextRecorder;

class TEditApplier {
public:
  virtual ~TEditApplier() = default;

  // Inserts units read from text (ReadText, or ReadTextProc as the document's reader); the caret
  // goes to the end of the new text.
  virtual void InsertUnits(const TEditPlace& place, int64_t units, TEditTextRecorder& text) = 0;
  // The caret goes to the place.
  virtual void DeleteUnits(const TEditPlace& place, int64_t units) = 0;
  // Replaces removeUnits at the place by insertUnits read from text; the caret goes to the start
  // of the new text when caretAtStart, else to its end.
  virtual void ReplaceUnits(const TEditPlace& place, int64_t removeUnits, int64_t insertUnits, TEditTextRecorder& text,
                            bool caretAtStart) = 0;
  virtual void PlaceCaret(const TEditPlace& place) = 0;
  // A two-character line end (CR LF or LF CR) that ends the line at the place becomes the two
  // line ends its characters were; any other place is left as it is. The caret keeps its place
  // in the text.
  virtual void PartLineEnds(const TEditPlace& place) = 0;
};

}  // namespace qm
