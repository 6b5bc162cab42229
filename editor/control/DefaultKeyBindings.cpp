// The key bindings that every new editor window starts with.
#include "editor/control/DefaultKeyBindings.h"

#include <cstdint>

#include "editor/control/FuncCode.h"
#include "editor/control/KeyWord.h"

namespace qm {

namespace {

// The caret keys take six shift states, each with its own code.
struct TCaretKeyRow {
  // Combined with each of the six shift states below, so one row yields six bindings.
  uint32_t virtualKey;
  // Alt alone and Ctrl+Alt without Shift have no field, so the defaults leave those combinations
  // of the caret keys unbound.
  TFuncCode plain, shift, shiftAlt, ctrl, shiftCtrl, shiftAltCtrl;
};

// Ctrl picks the Skip codes for the four arrows, but the Top and Bottom codes for Home and End.
// Each row must list its codes in the field order of TCaretKeyRow, since a swapped pair would
// still compile and bind the wrong command.
constexpr TCaretKeyRow kCaretKeys[] = {
    {kVkUp, TFuncCode::CaretUp, TFuncCode::SelectUp, TFuncCode::RectUp, TFuncCode::CaretUpSkip,
     TFuncCode::SelectUpSkip, TFuncCode::RectUpSkip},
    {kVkDown, TFuncCode::CaretDown, TFuncCode::SelectDown, TFuncCode::RectDown, TFuncCode::CaretDownSkip,
     TFuncCode::SelectDownSkip, TFuncCode::RectDownSkip},
    {kVkLeft, TFuncCode::CaretLeft, TFuncCode::SelectLeft, TFuncCode::RectLeft, TFuncCode::CaretLeftSkip,
     TFuncCode::SelectLeftSkip, TFuncCode::RectLeftSkip},
    {kVkRight, TFuncCode::CaretRight, TFuncCode::SelectRight, TFuncCode::RectRight, TFuncCode::CaretRightSkip,
     TFuncCode::SelectRightSkip, TFuncCode::RectRightSkip},
    {kVkHome, TFuncCode::CaretHome, TFuncCode::SelectHome, TFuncCode::RectHome, TFuncCode::CaretTop,
     TFuncCode::SelectTop, TFuncCode::RectTop},
    {kVkEnd, TFuncCode::CaretEnd, TFuncCode::SelectEnd, TFuncCode::RectEnd, TFuncCode::CaretBottom,
     TFuncCode::SelectBottom, TFuncCode::RectBottom},
};

// One exact key and shift state with its code, for keys that do not follow the six-state pattern.
// A further shift state of such a key needs an entry of its own.
struct TKeyBinding {
  TKeyWord key;
  TFuncCode code;
};

// Ctrl+A is Redo, not SelectAll: the editor's long-standing binding.
constexpr TKeyBinding kOtherKeys[] = {
    {MakeKeyWord(kVkPrior, false, false, false), TFuncCode::PageUp},
    {MakeKeyWord(kVkNext, false, false, false), TFuncCode::PageDown},
    {MakeKeyWord(kVkInsert, false, false, false), TFuncCode::ToggleInputMode},
    {MakeKeyWord(VkLetter('C'), false, true, false), TFuncCode::Copy},
    {MakeKeyWord(VkLetter('X'), false, true, false), TFuncCode::Cut},
    {MakeKeyWord(VkLetter('V'), false, true, false), TFuncCode::Paste},
    {MakeKeyWord(VkLetter('Z'), false, true, false), TFuncCode::Undo},
    {MakeKeyWord(VkLetter('A'), false, true, false), TFuncCode::Redo},
    {MakeKeyWord(VkLetter('I'), true, true, false), TFuncCode::Indent},
    {MakeKeyWord(VkLetter('U'), true, true, false), TFuncCode::Unindent},
    {MakeKeyWord(kVkReturn, false, false, false), TFuncCode::InsertReturn},
    {MakeKeyWord(kVkBack, false, false, false), TFuncCode::DeleteBack},
    {MakeKeyWord(kVkTab, false, false, false), TFuncCode::InsertTab},
    {MakeKeyWord(kVkDelete, false, false, false), TFuncCode::DeleteForward},
};

}  // namespace

// Six rows of six states give 36 bindings and the second table adds 14, which makes the 50 the
// header promises. No key is in both tables, so the order of the two loops does not matter.
void StoreDefaultKeyBindings(TKeyControler& map) {
  for (const TCaretKeyRow& row : kCaretKeys) {
    const uint32_t vk = row.virtualKey;
    // The flags after the key are Shift, Ctrl and Alt, in that order; the Alt flag comes last
    // although the field names put Alt before Ctrl.
    map.SetFuncCode(MakeKeyWord(vk, false, false, false), FuncCodeValue(row.plain));
    map.SetFuncCode(MakeKeyWord(vk, true, false, false), FuncCodeValue(row.shift));
    map.SetFuncCode(MakeKeyWord(vk, true, false, true), FuncCodeValue(row.shiftAlt));
    map.SetFuncCode(MakeKeyWord(vk, false, true, false), FuncCodeValue(row.ctrl));
    map.SetFuncCode(MakeKeyWord(vk, true, true, false), FuncCodeValue(row.shiftCtrl));
    map.SetFuncCode(MakeKeyWord(vk, true, true, true), FuncCodeValue(row.shiftAltCtrl));
  }
  // These entries carry a finished key word, so they are stored as they stand.
  for (const TKeyBinding& binding : kOtherKeys) map.SetFuncCode(binding.key, FuncCodeValue(binding.code));
}

}  // namespace qm
