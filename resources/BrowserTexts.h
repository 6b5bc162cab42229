// What a browser window shows when the web engine cannot be loaded.
#pragma once

namespace qm {

inline constexpr char kTextBrowserEngineMissing[] = "ブラウザ部品を読み込めないため、ページを表示できません。\n%s";

}  // namespace qm
