/*
 * Keeps one global, unowned pointer to the hint provider, null until set.
 */
#include "ide/pages/PageVariableHint.h"

namespace qm {

namespace {
TPageVariableHint* current = nullptr;
}  // namespace

TPageVariableHint* PageVariableHint() { return current; }
void SetPageVariableHint(TPageVariableHint* hint) { current = hint; }

}  // namespace qm
