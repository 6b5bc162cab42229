/*
 * Fills the shared hint content for one expression and points the hint info at the window class
 * that draws it. When it returns false, neither the content nor info has been touched.
 */
#include "ide/debugwin/VariableHint.h"

#include "debug/session/QuickWatch.h"
#include "debug/session/VarCache.h"
#include "ide/debugwin/VarHintWindow.h"
#include "platform/gui/HintInfo.h"

namespace qm {

bool PrepareVariableHint(const std::u16string& expression, TCharCode code, TVarCache& cache, TQuickWatch& quickWatch,
                         THintInfo& info) {
  const TVarCacheItem* item = cache.TryGet(expression, code);
  if (!item) {
    quickWatch.Evaluate(expression, code, code);
    if (quickWatch.State() == TWatchResultState::None) return false;
    item = &cache.Add(quickWatch);
  }
  // A cache hit skips the check above, so the item's own state is tested here.
  if (item->State == TWatchResultState::None) return false;
  SetVarHint(expression, *item);
  // The window draws the value itself; the text only has to be there.
  info.HintStr = QStringLiteral("x");
  info.HintWindowClass = VarHintWindowClass();
  return true;
}

}  // namespace qm
