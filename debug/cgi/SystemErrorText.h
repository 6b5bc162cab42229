// A system error number told in the user's words, with the system's own text after them.
#pragma once

#include <string>

namespace qm {

// For example "ファイルまたはフォルダーが見つかりません。(No such file or directory)".
std::string SystemErrorText(int code);

}  // namespace qm
