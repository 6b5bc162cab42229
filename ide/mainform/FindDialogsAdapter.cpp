/*
 * Copies the find and replace settings between the two dialogs and a plain value record, in both
 * directions.
 */
#include "ide/mainform/FindDialogsAdapter.h"

#include "ui/CoolFindDialog.h"

namespace qm {

void TFindDialogsAdapter::Load(const TFindDialogValues& values) {
  // Stored options are added to those already set, never replacing them: a dialog preset with
  // frDown keeps it even when the stored set lacks it.
  find_.SetOptions(find_.Options() | values.FindOptions);
  find_.SetPosition(values.FindPosition);
  find_.SetFindHistory(values.FindTexts);
  replace_.SetOptions(replace_.Options() | values.ReplaceOptions);
  replace_.SetPosition(values.ReplacePosition);
  replace_.SetQueryReplacing(values.QueryReplacing);
  replace_.SetFindHistory(values.SearchTexts);
  replace_.SetReplaceHistory(values.ReplaceTexts);
}

void TFindDialogsAdapter::Save(TFindDialogValues& values) const {
  values.FindOptions = find_.Options();
  values.FindPosition = find_.Position();
  values.FindTexts = find_.FindHistory();
  values.ReplaceOptions = replace_.Options();
  values.ReplacePosition = replace_.Position();
  values.QueryReplacing = replace_.QueryReplacing();
  values.SearchTexts = replace_.FindHistory();
  values.ReplaceTexts = replace_.ReplaceHistory();
}

}  // namespace qm
