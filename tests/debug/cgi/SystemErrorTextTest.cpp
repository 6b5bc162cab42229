// A system error told in Japanese, with the system's own text kept after it.
#include "debug/cgi/SystemErrorText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace qm {
namespace {

TEST(SystemErrorTextTest, TheReasonInJapaneseIsFollowedByTheSystemsText) {
  const struct {
    int code;
    std::string reason;
  } cases[] = {
      {ENOENT, "ファイルまたはフォルダーが見つかりません。"},
      {EACCES, "アクセスが許可されていません。"},
      {EPERM, "アクセスが許可されていません。"},
      {EISDIR, "フォルダーです。"},
      {ENOTDIR, "パスの途中にフォルダーではないものがあります。"},
      {ELOOP, "シンボリックリンクが循環しています。"},
      {ENAMETOOLONG, "ファイル名が長すぎます。"},
      {EMFILE, "開いているファイルが多すぎます。"},
      {EIO, "入出力エラーが発生しました。"},
      {EXDEV, "システムエラーが発生しました。"},
      {99999, "システムエラーが発生しました。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(SystemErrorText(c.code), c.reason + "(" + std::strerror(c.code) + ")");
  }
}

}  // namespace
}  // namespace qm
