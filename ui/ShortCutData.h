// The shortcut map keyed by command code: the form the program works with and the form of
// shortcut files (".map").
#pragma once

#include <cstdint>
#include <filesystem>

#include "ui/ShortCutMap.h"

namespace qm {

class TShortCutData : public TShortCutMap<int32_t> {
public:
  // A file larger than kMaxShortCutImageSize raises EShortCutMgrError naming the file, and a
  // file that cannot be read raises the stream's error; either way the map stays as it was.
  void LoadFromFile(const std::filesystem::path& fileName);
  // A failed save keeps the file that was there.
  void SaveToFile(const std::filesystem::path& fileName) const;
};

}  // namespace qm
