// The user-visible texts of the IDE's shared utilities: menus without entries and debugger values.
#pragma once

namespace qm {

inline constexpr char kTextNoEntries[] = "(なし)";
inline constexpr char16_t kTextUndefinedValue[] = u"(未定義)";
inline constexpr char16_t kTextValueError[] = u"(エラー)";
// A watch the debugged program could not evaluate, when perl gave no reason.
inline constexpr char16_t kTextValueNotAvailable[] = u"(評価できません)";

}  // namespace qm
