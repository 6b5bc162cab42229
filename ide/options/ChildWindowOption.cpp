/*
 * Stores the geometry of two tool windows as published properties and their open state as separate
 * flags, reaching the windows only through hooks.
 */
#include "ide/options/ChildWindowOption.h"

namespace qm {

namespace {

const char* const kTextWindowVisibleKey = "TextWindowVisible";
const char* const kInOptWindowVisibleKey = "InOptWindowVisible";

// Testing the hook first matters: calling an empty std::function throws.
bool IsOpen(const TChildWindowHook& window) { return window.Exists && window.Exists(); }

// A missing flag counts as closed, and a window already open is not created again. A stored false
// does not close one.
void OpenWhenStoredOpen(TStoreReader& reader, const char* key, const TChildWindowHook& window) {
  if (ReadBoolDef(reader, key, false) && window.Create && !IsOpen(window)) window.Create();
}

}  // namespace

TChildWindowOption::TChildWindowOption() { SetName("Child Window"); }

// Built once and shared, which works because it holds member pointers, not values.
const TStoreProperties& TChildWindowOption::PublishedProperties() const {
  using C = TChildWindowOption;
  static const TStoreProperties properties{
      Published("InOptWindowLeft", &C::InOptWindowLeft),   Published("InOptWindowTop", &C::InOptWindowTop),
      Published("InOptWindowWidth", &C::InOptWindowWidth), Published("InOptWindowHeight", &C::InOptWindowHeight),
      Published("TextWindowLeft", &C::TextWindowLeft),     Published("TextWindowTop", &C::TextWindowTop),
      Published("TextWindowWidth", &C::TextWindowWidth),   Published("TextWindowHeight", &C::TextWindowHeight)};
  return properties;
}

void TChildWindowOption::LoadData(TStoreReader& reader) {
  OpenWhenStoredOpen(reader, kTextWindowVisibleKey, TextWindow);
  OpenWhenStoredOpen(reader, kInOptWindowVisibleKey, InOptWindow);
}

// Asks the hooks at the moment of saving.
void TChildWindowOption::SaveData(TStoreWriter& writer) {
  writer.WriteBool(kTextWindowVisibleKey, IsOpen(TextWindow));
  writer.WriteBool(kInOptWindowVisibleKey, IsOpen(InOptWindow));
}

}  // namespace qm
