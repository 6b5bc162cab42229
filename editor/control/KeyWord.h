// The key word of a shortcut: a Windows virtual-key code in bits 0-7 with the shift state above
// it. Stored key maps hold these words, so the values are fixed.
#pragma once

#include <cstdint>

namespace qm {

using TKeyWord = uint16_t;

inline constexpr TKeyWord kKeyShift = 0x2000;
inline constexpr TKeyWord kKeyCtrl = 0x4000;
inline constexpr TKeyWord kKeyAlt = 0x8000;

// The virtual keys that the editor binds by default.
inline constexpr uint32_t kVkBack = 0x08;
inline constexpr uint32_t kVkTab = 0x09;
inline constexpr uint32_t kVkReturn = 0x0D;
inline constexpr uint32_t kVkPrior = 0x21;  // Page Up
inline constexpr uint32_t kVkNext = 0x22;   // Page Down
inline constexpr uint32_t kVkEnd = 0x23;
inline constexpr uint32_t kVkHome = 0x24;
inline constexpr uint32_t kVkLeft = 0x25;
inline constexpr uint32_t kVkUp = 0x26;
inline constexpr uint32_t kVkRight = 0x27;
inline constexpr uint32_t kVkDown = 0x28;
inline constexpr uint32_t kVkInsert = 0x2D;
inline constexpr uint32_t kVkDelete = 0x2E;
// Letter keys are their upper-case ASCII codes.
constexpr uint32_t VkLetter(char upper) { return static_cast<unsigned char>(upper); }

// 0 for a key whose code does not fit in 8 bits.
constexpr TKeyWord MakeKeyWord(uint32_t virtualKey, bool shift, bool ctrl, bool alt) {
  if (virtualKey > 0xFF) return 0;
  return static_cast<TKeyWord>(virtualKey | (shift ? kKeyShift : 0) | (ctrl ? kKeyCtrl : 0) | (alt ? kKeyAlt : 0));
}

}  // namespace qm
