// Saving and loading the breakpoint list: one "Point" entry per breakpoint, its file relative to
// the folder of the file it is saved in.
#include <array>
#include <filesystem>
#include <mutex>

#include "debug/session/BreakPointList.h"
#include "debug/session/StoredNumber.h"
#include "foundation/CustomStore.h"
#include "foundation/PathNames.h"
#include "foundation/StoredCount.h"

namespace qm {
namespace {

// The folder relative names are taken against, with a trailing separator; empty for the registry.
std::string BaseFolder(const std::filesystem::path& storeFile) {
  if (storeFile.empty()) return {};
  std::string folder = std::filesystem::absolute(storeFile).parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

void TBreakPointList::SaveData(TStoreWriter& writer) {
  std::lock_guard guard(ListLock());
  const std::string base = BaseFolder(FileName());
  // A file name holding "," cannot be read back from this format; it is written all the same,
  // as the format has always been.
  for (int32_t i = 0; i < Count(); ++i) {
    const TBreakPoint& breakPoint = Items(i);
    const std::string file = base.empty() ? breakPoint.GetFileName() : MakeRelativePath(base, breakPoint.GetFileName());
    const std::string suffix = std::to_string(i);
    writer.WriteString("Point" + suffix, file + "," + std::to_string(breakPoint.GetLine()) + "," +
                                             (breakPoint.Enabled() ? "1" : "0") + "," +
                                             std::to_string(breakPoint.PassCount()) + "," + breakPoint.GetCondition());
    writer.WriteInteger("Index" + suffix, breakPoint.Index);
  }
  writer.WriteInteger("Count", Count());
}

void TBreakPointList::LoadData(TStoreReader& reader) {
  BeginUpdate();
  try {
    Clear();
    const std::string base = BaseFolder(FileName());
    const int32_t count = ReadStoredCount(reader, "Count");
    for (int32_t i = 0; i < count; ++i) {
      const std::string suffix = std::to_string(i);
      std::string entry;
      try {
        entry = reader.ReadString("Point" + suffix);
      } catch (const EStoreException&) {
        break;  // a count beyond the entries present
      }
      std::string file, line, enabled, passCount, condition;
      const std::array<std::string*, 5> parts{&file, &line, &enabled, &passCount, &condition};
      if (!SplitCommaFields(entry, parts)) {
        // Fewer than five parts: the condition and maybe more are missing.
        const std::array<std::string*, 4> four{&file, &line, &enabled, &passCount};
        const std::array<std::string*, 3> three{&file, &line, &enabled};
        const std::array<std::string*, 2> two{&file, &line};
        if (!SplitCommaFields(entry, four) && !SplitCommaFields(entry, three) && !SplitCommaFields(entry, two)) continue;
      }
      const std::optional<int32_t> lineNumber = StoredInteger(line);
      if (!lineNumber || *lineNumber < 1 || file.empty()) continue;
      TBreakPoint* breakPoint = AddBreakPoint(base.empty() ? file : ExpandPath(base, file), *lineNumber);
      breakPoint->SetEnabled(enabled != "0");
      const std::optional<int32_t> pass = StoredInteger(passCount);
      breakPoint->SetPassCount(pass && *pass > 0 ? *pass : 0);
      breakPoint->SetCondition(condition);
      breakPoint->Index = ReadIntegerDef(reader, "Index" + suffix, 0);
    }
    // The breakpoint window puts its rows back in the stored order.
    NotifyReloaded();
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

}  // namespace qm
