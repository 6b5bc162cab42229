// User-visible texts of the debug connection.
#pragma once

namespace qm {

// Filled with the system's text for the error, its number and the name of the failed call.
inline constexpr const char* kSocketErrorFormat = "Windows ソケットエラー： %1$s (%2$d) [API '%3$s']";
inline constexpr const char* kSocketCreateError = "ソケットが作成できません";

}  // namespace qm
