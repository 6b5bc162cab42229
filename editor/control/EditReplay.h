// Undo and redo of one step of edit records: undo replays the records last to first, each
// reversed; redo replays them first to last.
#pragma once

#include "editor/control/EditApplier.h"
#include "editor/control/EditTextRecorder.h"

namespace qm {

// False when there was no step to move over. A malformed record raises EEditRecordError with
// the records before it already applied.
bool ReplayUndoStep(TEditTextRecorder& recorder, TEditApplier& applier);
bool ReplayRedoStep(TEditTextRecorder& recorder, TEditApplier& applier);

}  // namespace qm
