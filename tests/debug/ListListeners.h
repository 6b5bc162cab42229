// Listeners for the debug lists' notifications: a count of change notices and the list notices
// as text.
#pragma once

#include <string>
#include <vector>

#include "foundation/NotifyStore.h"

namespace qm::test {

struct ChangeCounter {
  int count = 0;
  void Changed(TObject*) { ++count; }
  TNotifyEvent Event() { return TNotifyEvent::Of<&ChangeCounter::Changed>(this); }
};

// Each notice as its kind's number, "+" with an item, "-" without: "0+" an item added.
struct ListNoticeRecorder {
  std::vector<std::string> heard;
  void Heard(TObject*, TListNotifyKind kind, void* item) {
    heard.push_back(std::to_string(static_cast<int>(kind)) + (item ? "+" : "-"));
  }
  TListNotifyEvent Event() { return TListNotifyEvent::Of<&ListNoticeRecorder::Heard>(this); }
};

}  // namespace qm::test
