// The shortcut map keyed by command name: the form the registry keeps ("ShortCut"), where a
// name stands for a command whatever code a later version gives it. Names are single-byte
// strings compared exactly.
#pragma once

#include <span>
#include <string>

#include "ui/ShortCutMap.h"

namespace qm {

class TShortCutDataStr : public TShortCutMap<std::string> {
public:
  // Starts an entry of its own even when the name has one already: the k-th entry of a name
  // belongs to the k-th command of that name. Repeated shortcuts are kept once; nothing is
  // added for an empty list.
  void AddEntry(const std::string& name, std::span<const TShortCut> shortCuts);
};

}  // namespace qm
