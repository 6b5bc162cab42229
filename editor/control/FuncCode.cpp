// The editor's function codes and the list of those a user may bind to keys.
#include "editor/control/FuncCode.h"

#include <algorithm>
#include <array>

namespace qm {

namespace {

// Builds the list of bindable codes at compile time and copies it out on request. Two runs of
// consecutive codes enclose four single ones: 36 + 4 + 15 = 55, which kFuncCodeListCount must
// match. Too small a count fails to compile; too large a one leaves zeros at the end.
constexpr std::array<int32_t, kFuncCodeListCount> MakeFuncCodeList() {
  std::array<int32_t, kFuncCodeListCount> list{};
  size_t at = 0;
  for (int32_t code = FuncCodeValue(TFuncCode::CaretUp); code <= FuncCodeValue(TFuncCode::RectBottom); ++code)
    list[at++] = code;
  for (TFuncCode code : {TFuncCode::ToggleInputMode, TFuncCode::PageUp, TFuncCode::PageDown, TFuncCode::SelectAll})
    list[at++] = FuncCodeValue(code);
  for (int32_t code = FuncCodeValue(TFuncCode::Copy); code <= FuncCodeValue(TFuncCode::DeleteLine); ++code)
    list[at++] = code;
  return list;
}

constexpr std::array<int32_t, kFuncCodeListCount> kFuncCodeList = MakeFuncCodeList();

}  // namespace

int32_t GetFuncCodeList(int32_t* buffer) {
  // No size is passed, so the buffer must have room for the whole list.
  if (buffer) std::copy(kFuncCodeList.begin(), kFuncCodeList.end(), buffer);
  return kFuncCodeListCount;
}

}  // namespace qm
