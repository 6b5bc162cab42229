// The options of the find and replace dialogs and where a search runs. The order of the members
// is the stored form: bit n of a stored TFindOptions is the member of ordinal n.
#pragma once

#include <cstdint>

#include "foundation/StoreProperty.h"
#include "platform/rtl/EnumSet.h"

namespace qm {

enum class TFindOption : uint8_t {
  frDown,
  frFindNext,
  frHideMatchCase,
  frHideWholeWord,
  frHideUpDown,
  frMatchCase,
  frDisableMatchCase,
  frDisableUpDown,
  frDisableWholeWord,
  frReplace,
  frReplaceAll,
  frWholeWord,
  frShowHelp,
};
using TFindOptions = TEnumSet<TFindOption, TFindOption::frShowHelp>;

enum class TFindWhere : uint8_t { fwCurrent, fwDocument, fwSelectArea };

template <>
struct TEnumLast<TFindWhere> {
  static constexpr int32_t value = static_cast<int32_t>(TFindWhere::fwSelectArea);
};

}  // namespace qm
