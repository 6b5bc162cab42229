// A CGI run whose file parameter cannot be read stops before it starts, and says why in Japanese
// with the system's own text kept.
#include <gtest/gtest.h>

#include <QMessageBox>

#include <cerrno>
#include <cstring>
#include <string>

#include "ide/GlobalObjects.h"
#include "tests/ide/commands/DebugCommandsFixture.h"
#include "tests/ide/mainform/MainFormFixture.h"

namespace qm::test {
namespace {

using DebugCommandParamFile = DebugCommandWindow;

TEST_F(DebugCommandParamFile, AFileParameterThatCannotBeOpenedStopsTheRunWithItsReasonInJapanese) {
  DebugOption->SetTarget(WriteScript("never.pl", "print \"x\\n\";\n"));
  RunOption->SetInStyle(TInStyle::isCGI);
  RunOption->SetOutStyle(TOutStyle::osText);
  const std::string missing = EditCommandsFile("no-such-upload.txt");
  TCGIParamItem& item = CGIParams->Items(CGIParams->AddParam("upload"));
  item.SetStyle(TCGIParamStyle::psFile);
  item.SetValue(missing);
  TBoxAnswerer ok(QMessageBox::Ok);
  ASSERT_TRUE(Run("Debug_Run"));
  ASSERT_EQ(ok.Texts().size(), 1u);
  EXPECT_EQ(ok.Texts()[0], "CGI パラメータを読めません。\r\nファイル \"" + missing +
                               "\" を開けません。ファイルまたはフォルダーが見つかりません。(" + std::strerror(ENOENT) + ")");
  EXPECT_EQ(PerlDebugger->State(), TDebuggerState::dsIdle);
}

}  // namespace
}  // namespace qm::test
