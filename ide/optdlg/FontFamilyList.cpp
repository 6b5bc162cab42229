#include "ide/optdlg/FontFamilyList.h"

#include "ui/FontCharsets.h"
#include "ui/FontFamilies.h"

namespace qm {

std::vector<TFontFamilyEntry> ListFontFamilies(int pitch, int type, bool japaneseOnly) {
  TFontFamilies families;
  families.PitchFilter = static_cast<uint8_t>(pitch);
  families.TrueTypeFilter = static_cast<uint8_t>(type);
  // Vertical faces have no use in an editor.
  families.VerticalFilter = 1;
  if (japaneseOnly)
    families.OnFilter = [](TFontFamilies&, const TEnumFont& font, bool& accept, int) {
      accept = font.Charset == SHIFTJIS_CHARSET;
    };
  families.Update();

  std::vector<TFontFamilyEntry> entries;
  entries.reserve(static_cast<size_t>(families.Count()));
  for (int i = 0; i < families.Count(); ++i) {
    const TFontFamily& family = *families.Families(i);
    TFontFamilyEntry entry;
    entry.Name = family.Name().toStdString();
    entry.Kind = family.IsTrueType() ? (family.OpenType() ? 2 : 1) : 0;
    entry.FixedPitch = family.FixedPitch();
    entry.Sizes = family.SizeList();
    for (int c = 0; c < family.CharsetCount(); ++c)
      entry.Charsets.push_back({family.Charsets(c), family.Scripts(c).toStdString()});
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace qm
