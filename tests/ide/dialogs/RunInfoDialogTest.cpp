// The run information names the run's input and output kinds, and the CGI request only for a
// run answered in a browser window.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>

#include "ide/dialogs/RunInfoDialog.h"

namespace qm::test {
namespace {

TEST(RunInfoDialog, ShowsEachKindOfRunWithItsRequestOnlyForABrowserWindow) {
  struct Row {
    const char* name;
    // Both numbers use the same names: 0 console, 1 text, 2 file, 3 CGI, 4 browser. Anything above
    // that, such as 9 or 200, must give an empty text. The output kind alone decides about the
    // request: input 3 with output 1 shows none, while input 1 with output 4 shows it.
    uint8_t input, output;
    TRequestMethod method;
    const char *inputText, *outputText, *methodText, *requestText;
  } rows[] = {
      {"own console", 0, 0, TRequestMethod::Get, "コンソール", "コンソール", "", ""},
      {"text to the output page", 1, 1, TRequestMethod::Get, "テキスト", "テキスト", "", ""},
      {"file to a file", 2, 2, TRequestMethod::Get, "ファイル", "ファイル", "", ""},
      {"CGI data to the output page", 3, 1, TRequestMethod::PostUrlEncoded, "CGI", "テキスト", "", ""},
      {"CGI data to a browser", 3, 4, TRequestMethod::PostUrlEncoded, "CGI", "ブラウザ", "POST", "a=1&b=2"},
      {"browser request", 4, 4, TRequestMethod::PostMultipart, "ブラウザ", "ブラウザ", "POST multipart", "a=1&b=2"},
      {"HEAD to output kind 3", 3, 3, TRequestMethod::Head, "CGI", "CGI", "HEAD", "a=1&b=2"},
      {"GET to a browser", 1, 4, TRequestMethod::Get, "テキスト", "ブラウザ", "GET", "a=1&b=2"},
      {"kinds out of range", 9, 200, TRequestMethod::Get, "", "", "", ""},
  };
  TDebugRunSettings settings;
  settings.ScriptPath = "/home/u/日本語/a.pl";
  settings.Arguments = "-x 'two words'";
  // The request data is set for every row, so an empty memo means that the dialog held it back,
  // not that there was none.
  settings.RequestData = "a=1&b=2";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    settings.Method = row.method;
    // A new dialog for each row keeps text left by an earlier run from satisfying a later row.
    TRunInfoDialog dialog;
    dialog.ShowRun(settings, row.input, row.output);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "実行情報");
    EXPECT_EQ(dialog.FileNameEdit->text().toStdString(), settings.ScriptPath);
    // The arguments appear as written, with the quotes around 'two words' kept.
    EXPECT_EQ(dialog.ArgumentsEdit->text().toStdString(), settings.Arguments);
    EXPECT_EQ(dialog.InputEdit->text().toStdString(), row.inputText);
    EXPECT_EQ(dialog.OutputEdit->text().toStdString(), row.outputText);
    EXPECT_EQ(dialog.MethodEdit->text().toStdString(), row.methodText);
    EXPECT_EQ(dialog.RequestMemo->toPlainText().toStdString(), row.requestText);
  }
}

}  // namespace
}  // namespace qm::test
