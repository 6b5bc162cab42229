// The shortcut map keyed by command name.
#include "ui/ShortCutDataStr.h"

namespace qm {

void TShortCutDataStr::AddEntry(const std::string& name, std::span<const TShortCut> shortCuts) {
  if (shortCuts.empty()) return;
  TEntry entry{name, {}};
  for (const TShortCut shortCut : shortCuts)
    if (std::find(entry.ShortCuts.begin(), entry.ShortCuts.end(), shortCut) == entry.ShortCuts.end())
      entry.ShortCuts.push_back(shortCut);
  entries_.push_back(std::move(entry));
}

}  // namespace qm
