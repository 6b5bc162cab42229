// The error of the shortcut manager and its maps, with the texts it is raised with.
#pragma once

#include "platform/rtl/Exception.h"

namespace qm {

QM_DECLARE_EXCEPTION(EShortCutMgrError, Exception);

// With the shortcut's text (ShortCutToText).
inline constexpr const char* kDuplicateShortCut = "Duplicate ShortCut \"%s\"";
inline constexpr const char* kDuplicateShortCutCode = "Duplicate ShortCut Code \"%d\"";
inline constexpr const char* kDuplicateCategory = "Duplicate Category \"%s\"";
inline constexpr const char* kInternalErrorOwnerEmpty = "Internal Error Owner Empty";
// A stored map is never read when it is larger than kMaxShortCutImageSize.
inline constexpr const char* kShortCutMapTooLarge = "Shortcut map is too large (%lld bytes, at most %lld)";
inline constexpr const char* kShortCutFileTooLarge = "Shortcut file \"%s\" is too large (%lld bytes, at most %lld)";

}  // namespace qm
