// The editor's function codes: every editing, caret and scrolling action of a pane has one, and
// keys reach those actions only through them.
#pragma once

#include <cstdint>

namespace qm {

// The values are stored in key maps and shortcut settings: never renumber them.
enum class TFuncCode : int32_t {
  CaretUp = 1,
  CaretDown = 2,
  CaretLeft = 3,
  CaretRight = 4,
  SelectUp = 5,
  SelectDown = 6,
  SelectLeft = 7,
  SelectRight = 8,
  RectUp = 9,
  RectDown = 10,
  RectLeft = 11,
  RectRight = 12,
  CaretUpSkip = 13,
  CaretDownSkip = 14,
  CaretLeftSkip = 15,
  CaretRightSkip = 16,
  SelectUpSkip = 17,
  SelectDownSkip = 18,
  SelectLeftSkip = 19,
  SelectRightSkip = 20,
  RectUpSkip = 21,
  RectDownSkip = 22,
  RectLeftSkip = 23,
  RectRightSkip = 24,
  CaretHome = 25,
  CaretEnd = 26,
  SelectHome = 27,
  SelectEnd = 28,
  RectHome = 29,
  RectEnd = 30,
  CaretTop = 31,
  CaretBottom = 32,
  SelectTop = 33,
  SelectBottom = 34,
  RectTop = 35,
  RectBottom = 36,
  ToggleInputMode = 257,
  PageUp = 258,
  PageDown = 259,
  PageLeft = 260,
  PageRight = 261,
  SelectAll = 262,
  Copy = 513,
  Cut = 514,
  Paste = 515,
  Undo = 516,
  Redo = 517,
  Indent = 518,
  Unindent = 519,
  DeleteSelect = 520,
  InsertReturn = 521,
  DeleteBack = 522,
  InsertTab = 523,
  DeleteForward = 524,
  DeleteBackChar = 525,
  DeleteForwardChar = 526,
  DeleteLine = 527,
};

constexpr int32_t FuncCodeValue(TFuncCode code) { return static_cast<int32_t>(code); }

// The codes a user may bind to keys, in the order the shortcut settings list them. PageLeft and
// PageRight run but are not offered.
inline constexpr int32_t kFuncCodeListCount = 55;

// Returns kFuncCodeListCount; fills buffer, when given, with that many codes.
int32_t GetFuncCodeList(int32_t* buffer);

}  // namespace qm
