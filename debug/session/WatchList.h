// The watches of the program, saved with the desktop or project (section "Watchs"). While a
// session runs every change is mirrored into the debugger module, and the module's results are
// stored and decoded on the GUI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "debug/DebugRecordHandler.h"
#include "debug/session/DbgObject.h"
#include "debug/session/QuickWatch.h"
#include "debug/session/WatchData.h"

namespace qm {

class TWatchListItem : public TWatchData {
public:
  using TWatchData::TWatchData;

  bool Enabled() const { return enabled_; }
  // The watch's place in the watch window; stored, not interpreted here.
  int32_t Index = 0;

private:
  friend class TWatchList;
  bool enabled_ = true;
};

class TWatchList : public TDbgObject {
public:
  TWatchList();
  ~TWatchList() override;

  TWatchListItem* AddWatch(std::u16string expression, bool enabled, TCharCode resultCharCode, TCharCode charCode,
                           TWatchStyle style);
  void DeleteWatch(int32_t index);
  void Clear();
  // Every value at once; the result is cleared and the module told.
  void SetWatch(TWatchListItem& item, std::u16string expression, bool enabled, TCharCode resultCharCode,
                TCharCode charCode, TWatchStyle style);
  void SetEnabled(TWatchListItem& item, bool value);
  void WatchChanged(TWatchListItem& item);
  // "UPDW" for the item; index -1 looks it up.
  void UpdateWatch(TWatchListItem& item, int32_t index);

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  TWatchListItem& Items(int32_t index) const { return *items_[static_cast<size_t>(index)]; }
  int32_t IndexOf(const TWatchListItem& item) const;
  TQuickWatch& QuickWatch() { return quickWatch_; }

  // Whether the module evaluates the watches at every break, and an added or changed watch at once.
  bool AutoEvaluate() const { return autoEvaluate_; }
  void SetAutoEvaluate(bool value);
  // The code of expressions whose own code is ccUnknown, as the last RefreshWatches found it.
  TCharCode DefaultCharCode() const { return defaultCharCode_; }
  // Asked at every break for the code of the file being executed; it starts as Shift_JIS.
  std::function<void(TCharCode& code)> OnGetCharCode;

  void ClearResults();
  // At every break, on the GUI thread: sends again the expressions whose bytes the code of the
  // executed file changes, then asks for every value.
  void RefreshWatches();

  // The module's answers. They may come on any thread and are applied on the GUI thread, in the
  // order they came; a negative index is the quick watch's.
  void ModuleDidEvaluateWatch(const TWatchResultRecord& record);
  void ModuleDidFailWatch(int32_t index, std::string_view message = {});

  void SendAll() override;
  void SetActive(bool value) override;

protected:
  void LoadData(TStoreReader& reader) override;
  void SaveData(TStoreWriter& writer) override;

private:
  friend class TQuickWatch;

  void AddWatchCommand(std::string& frames, TWatchListItem& item);
  void ApplyResult(int32_t index, TWatchResultState state, const std::string& value);
  void SendQuickWatch(TQuickWatch& watch);
  // A quick watch's answer: false for the late answer of one whose wait has ended.
  bool TakeQuickAnswer();

  std::vector<std::unique_ptr<TWatchListItem>> items_;
  bool loading_ = false;
  TQuickWatch quickWatch_;
  TCharCode defaultCharCode_ = TCharCode::ccSJIS;
  bool autoEvaluate_ = true;
  // The module answers quick watches in order: the n-th answer belongs to the n-th one sent.
  uint64_t quickSent_ = 0;
  uint64_t quickAnswered_ = 0;
  // Answers queued for the GUI thread check it, so that none reaches a freed list.
  std::shared_ptr<TWatchList*> alive_;
};

}  // namespace qm
