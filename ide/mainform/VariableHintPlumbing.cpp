/*
 * Answers the source pages' questions about variable hints from the debugger, the variable cache
 * and the options. These globals are read at each call, so the single hint object follows later
 * changes to them.
 */
#include "ide/mainform/VariableHintPlumbing.h"

#include "ide/GlobalObjects.h"
#include "ide/StartUp.h"
#include "ide/debugwin/VariableHint.h"
#include "ide/pages/PageVariableHint.h"

namespace qm {

namespace {

class TSessionVariableHint : public TPageVariableHint {
public:
  bool Available() const override {
    // This flag overrides both the break state and the user's option.
    if (DebugQuickWatch) return true;
    return PerlDebugger && PerlDebugger->State() == TDebuggerState::dsBreak && EnvironmentOption &&
           EnvironmentOption->QuickWatch;
  }

  bool Prepare(const std::u16string& expression, THintInfo& info) override {
    // Checked again because Available can be true through DebugQuickWatch without a debugger.
    if (!PerlDebugger || !VarCache) return false;
    const TCharCode code = EnvironmentOption ? EnvironmentOption->QuickWatchResultCharCode : TCharCode::ccUnknown;
    return PrepareVariableHint(expression, code, *VarCache, PerlDebugger->Watches().QuickWatch(), info);
  }
};

}  // namespace

void PlugVariableHints() {
  static TSessionVariableHint hint;
  SetPageVariableHint(&hint);
}

}  // namespace qm
