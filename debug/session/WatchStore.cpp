// Saving and loading the watch list: the expression and settings of each watch.
#include <mutex>

#include "debug/session/WatchList.h"
#include "foundation/StoreIO.h"
#include "foundation/StoredCount.h"

namespace qm {
namespace {

TCharCode StoredCharCode(int32_t value) {
  // The range is checked before the cast, since a stored entry can hold any number; -1 gives
  // ccUnknown.
  return value >= 0 && value < kCharCodeCount ? static_cast<TCharCode>(value) : TCharCode::ccUnknown;
}

TWatchStyle StoredStyle(int32_t value) {
  // Stored 3 gives Array; 0, negative numbers and 6 or more give Default.
  return value >= 1 && value <= kWatchStyleLast ? static_cast<TWatchStyle>(value) : TWatchStyle::Default;
}

}  // namespace

void TWatchList::SaveData(TStoreWriter& writer) {
  std::lock_guard guard(ListLock());
  for (int32_t i = 0; i < Count(); ++i) {
    const TWatchListItem& item = Items(i);
    const std::string suffix = std::to_string(i);
    writer.WriteWideString("Func" + suffix, item.Expression());
    writer.WriteBool("Enabled" + suffix, item.Enabled());
    // The chosen style is stored, not the derived kind: "@a" in the default style is saved as 0
    // and becomes an array again when SetValues runs on loading.
    writer.WriteInteger("Style" + suffix, static_cast<int32_t>(item.Style()));
    writer.WriteInteger("CharCode" + suffix, static_cast<int32_t>(item.CharCode()));
    writer.WriteInteger("ResultCharCode" + suffix, static_cast<int32_t>(item.ResultCharCode()));
    writer.WriteInteger("Index" + suffix, item.Index);
  }
  writer.WriteInteger("Count", Count());
}

void TWatchList::LoadData(TStoreReader& reader) {
  BeginUpdate();
  try {
    Clear();
    // Makes AddWatch skip its notice for each item. It must be reset on both ways out, or later
    // additions would go unannounced.
    loading_ = true;
    const int32_t count = ReadStoredCount(reader, "Count");
    for (int32_t i = 0; i < count; ++i) {
      const std::string suffix = std::to_string(i);
      std::u16string expression;
      // Only a failing expression read ends the list quietly: a count of 5 with three entries
      // present loads three watches. The other fields have defaults and do not stop the loop.
      try {
        expression = reader.ReadWideString("Func" + suffix);
      } catch (const EStoreException&) {
        break;  // a count beyond the entries present
      }
      TWatchListItem* item = AddWatch(std::move(expression), ReadBoolDef(reader, "Enabled" + suffix, true),
                                      StoredCharCode(ReadIntegerDef(reader, "ResultCharCode" + suffix, 0)),
                                      StoredCharCode(ReadIntegerDef(reader, "CharCode" + suffix, 0)),
                                      StoredStyle(ReadIntegerDef(reader, "Style" + suffix, 0)));
      // AddWatch has no parameter for the window place, so it is set on the item it returns.
      item->Index = ReadIntegerDef(reader, "Index" + suffix, 0);
    }
    NotifyReloaded();
  } catch (...) {
    // Items read before the failure stay in the list; the flag and the update bracket are restored
    // before the exception goes on.
    loading_ = false;
    EndUpdate();
    throw;
  }
  loading_ = false;
  EndUpdate();
}

}  // namespace qm
