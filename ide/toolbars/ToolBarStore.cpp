/*
 * Reads and writes the toolbar layout as numbered values and drives a TToolBarStoreSite, which
 * owns the real toolbars. Loading makes the toolbars in stored order, which keeps their list
 * order, and finishes floating ones at once; docked ones are filled and placed in a second pass,
 * sorted by place. Saving uses the same value names, so a name changed on one side must change on
 * the other.
 */
#include "ide/toolbars/ToolBarStore.h"

#include "foundation/StoredCount.h"

#include <algorithm>
#include <vector>

namespace qm {

namespace {

// A value that cannot be read counts as empty: a missing name ends the list, a missing bar makes
// the toolbar float, and a missing button list leaves it without buttons.
std::string ReadStringDef(TStoreReader& reader, const std::string& name) {
  try {
    return reader.ReadString(name);
  } catch (const EStoreException&) {
    return {};
  }
}

// Sorting changes the order, so each record keeps the index the site gave its toolbar.
struct TDockedToolBar {
  int32_t index;
  TToolBarRecord record;
};

}  // namespace

// ValueName(3, "Left") gives "ToolBar3.Left".
std::string TToolBarStore::ValueName(int32_t index, const char* suffix) {
  return "ToolBar" + std::to_string(index) + "." + suffix;
}

void TToolBarStore::LoadData(TStoreReader& reader) {
  // A missing version reads as 0 and so leads to the defaults too.
  if (ReadIntegerDef(reader, "Version", 0) != kToolBarStoreVersion) {
    site_.SetDefaultToolBars();
    return;
  }
  const int32_t count = std::min(ReadStoredCount(reader, "Count"), kMaxStoredToolBars);
  std::vector<TDockedToolBar> docked;
  for (int32_t i = 0; i < count; ++i) {
    TToolBarRecord record;
    record.Name = ReadStringDef(reader, ValueName(i, "Name"));
    // A toolbar without a name ends the list: nothing after it can be trusted.
    if (record.Name.empty()) break;
    record.Visible = ReadBoolDef(reader, ValueName(i, "Visible"), true);
    record.Left = ReadIntegerDef(reader, ValueName(i, "Left"), 0);
    record.Top = ReadIntegerDef(reader, ValueName(i, "Top"), 0);
    record.DockSite = ReadStringDef(reader, ValueName(i, "DockSite"));
    record.Buttons = ReadStringDef(reader, ValueName(i, "Button"));
    record.UndockWidth = ReadIntegerDef(reader, ValueName(i, "UndockWidth"), 0);
    record.UndockHeight = ReadIntegerDef(reader, ValueName(i, "UndockHeight"), 0);
    const int32_t index = site_.AddStoredToolBar(record);
    // After a toolbar that could not be made, the site's indexes fall behind i, so only the
    // returned index is used from here on.
    if (index < 0) continue;
    if (record.Floating()) {
      site_.FillToolBar(index, record.Buttons);
      site_.SetToolBarVisible(index, record.Visible);
    } else {
      docked.push_back({index, std::move(record)});
    }
  }
  // Docked toolbars enter their bars row by row from the top, so each row forms before the
  // next one is placed below it.
  std::stable_sort(docked.begin(), docked.end(), [](const TDockedToolBar& a, const TDockedToolBar& b) {
    // Places (28,11), (2,300) and (2,11), given as top and left, are ordered (2,11), (2,300),
    // (28,11); equal places keep their stored order.
    return a.record.Top != b.record.Top ? a.record.Top < b.record.Top : a.record.Left < b.record.Left;
  });
  for (const TDockedToolBar& toolBar : docked) {
    // Filled before it is placed, as placing keeps the size the toolbar has; its visibility is set
    // last, once it is in position.
    site_.FillToolBar(toolBar.index, toolBar.record.Buttons);
    site_.PlaceToolBar(toolBar.index, toolBar.record.Left, toolBar.record.Top);
    site_.SetToolBarVisible(toolBar.index, toolBar.record.Visible);
  }
}

void TToolBarStore::SaveData(TStoreWriter& writer) {
  writer.WriteInteger("Version", kToolBarStoreVersion);
  const int32_t count = site_.ToolBarCount();
  // The count limits what a load reads, so values with higher numbers left from a longer list are
  // ignored.
  writer.WriteInteger("Count", count);
  for (int32_t i = 0; i < count; ++i) {
    const TToolBarRecord record = site_.ToolBarRecord(i);
    writer.WriteString(ValueName(i, "Name"), record.Name);
    writer.WriteBool(ValueName(i, "Visible"), record.Visible);
    writer.WriteInteger(ValueName(i, "Left"), record.Left);
    writer.WriteInteger(ValueName(i, "Top"), record.Top);
    writer.WriteString(ValueName(i, "DockSite"), record.DockSite);
    writer.WriteString(ValueName(i, "Button"), record.Buttons);
    writer.WriteInteger(ValueName(i, "UndockWidth"), record.UndockWidth);
    writer.WriteInteger(ValueName(i, "UndockHeight"), record.UndockHeight);
  }
}

}  // namespace qm
