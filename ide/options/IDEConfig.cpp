// The IDE's configuration and the stored form of its shortcut map.
#include "ide/options/IDEConfig.h"

#include <string>

#include "ide/actions/ShortCutCommands.h"
#include "ui/ShortCutDataStr.h"
#include "ui/ShortCutManager.h"

namespace qm {

namespace {

// The stored image, or false when there is none to read.
bool ReadStoredImage(TStoreReader& reader, std::string& image) {
  const int32_t size = reader.GetDataSize(TIDEConfig::kShortCutValue);
  if (size < 1 || size > kMaxShortCutImageSize) return false;
  image.assign(static_cast<size_t>(size), '\0');
  const int32_t read = reader.ReadBinaryData(TIDEConfig::kShortCutValue, image.data(), size);
  if (read < 1) return false;
  image.resize(static_cast<size_t>(read));
  return true;
}

}  // namespace

TIDEConfig::TIDEConfig() {
  SetName(kStoreName);
  SetDefaultShortCuts(shortCuts_);
}

const TStoreProperties& TIDEConfig::PublishedProperties() const {
  static const TStoreProperties properties = JoinProperties(
      TCustomStore::PublishedProperties(),
      {Published("ConditionsHelp", &TIDEConfig::ConditionsHelp), Published("LastDirectory", &TIDEConfig::LastDirectory),
       Published("LastProject", &TIDEConfig::LastProject), Published("OpenCharCode", &TIDEConfig::OpenCharCode),
       Published("OpenFilterIndex", &TIDEConfig::OpenFilterIndex),
       Published("SaveFilterIndex", &TIDEConfig::SaveFilterIndex)});
  return properties;
}

void TIDEConfig::LoadData(TStoreReader& reader) {
  // The names go through the IDE's command table: names it does not know and shortcuts taken
  // by an earlier command drop out.
  try {
    std::string image;
    if (ReadStoredImage(reader, image)) {
      TShortCutDataStr stored;
      stored.SetData(image);
      TShortCutManager manager;
      RegisterShortCutCommands(manager);
      manager.LoadFromDataStr(stored);
      manager.SaveToData(shortCuts_);
      return;
    }
  } catch (...) {
    // An unreadable value counts as none.
  }
  SetDefaultShortCuts(shortCuts_);
}

void TIDEConfig::SaveData(TStoreWriter& writer) {
  TShortCutManager manager;
  RegisterShortCutCommands(manager);
  manager.LoadFromData(shortCuts_);
  TShortCutDataStr stored;
  manager.SaveToDataStr(stored);
  const std::string image = stored.GetData();
  writer.WriteBinaryData(kShortCutValue, image.data(), static_cast<int32_t>(image.size()));
}

}  // namespace qm
