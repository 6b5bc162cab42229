// What a script receives from a run in each input code, seen by the real perl as hex: standard
// input, @ARGV, the environment, param() and cookie(); the question about characters a code
// cannot hold; its standard error read in the output code.
#include <gtest/gtest.h>

#include <QMessageBox>

#include <cstdio>
#include <string>
#include <vector>

#include "ide/GlobalObjects.h"
#include "ide/commands/RunPreparation.h"
#include "ide/mainform/MainForm.h"
#include "ide/messages/MessageWindow.h"
#include "ide/pages/LogFrame.h"
#include "tests/gui/QueuedAnswers.h"
#include "tests/ide/commands/DebugCommandsFixture.h"
#include "tests/ide/mainform/MainFormFixture.h"

namespace qm::test {
namespace {

// Plain ASCII, so that it means the same in every code.
const char kHexScript[] =
    "use CGI;\n"
    "sub hx { join ' ', map { sprintf '%02x', ord } split //, (defined $_[0] ? $_[0] : '') }\n"
    "if ($ENV{REQUEST_METHOD}) {\n"
    "  my $q = CGI->new;\n"
    "  print 'param=', hx(scalar $q->param('p')), \"\\n\";\n"
    "  print 'cookie=', hx(scalar $q->cookie('c')), \"\\n\";\n"
    "} else {\n"
    "  local $/;\n"
    "  print 'stdin=', hx(scalar <STDIN>), \"\\n\";\n"
    "}\n"
    "print 'argv=', join('|', map { hx($_) } @ARGV), \"\\n\";\n"
    "print 'env=', hx($ENV{QM_TEXT}), \"\\n\";\n";

// Writes bytes as the script's hx does, in two lowercase digits with a space between, so "a "
// gives "61 20". Without the cast to unsigned char a negative char would be widened with its sign
// and print as more than two digits.
std::string Hex(const std::string& bytes) {
  std::string text;
  for (const char c : bytes) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(c));
    if (!text.empty()) text += ' ';
    text += digits;
  }
  return text;
}

class DebugCommandInputCode : public DebugCommandWindow {
protected:
  // Runs the target to its end and gives what the output page shows.
  std::string RunToEnd(TQueuedAnswers& boxes) {
    // A run that cannot be prepared, or leaves no output page, gives a text no expectation holds,
    // so the caller's comparison fails and shows the reason.
    if (!PrepareRun()) return "(not prepared)";
    PerlDebugger->Run();
    EXPECT_TRUE(WaitRunEnded());
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
    return CurrentLogFrame() ? Text(*CurrentLogFrame()) : std::string("(no output page)");
  }
};

TEST_F(DebugCommandInputCode, TheScriptReceivesEveryTypedTextInTheInputCode) {
  struct Row {
    const char* name;
    TCharCode code;
    std::string text;  // "日本表": the last ends in 0x5C in Shift_JIS
  };
  // The same three characters take 6, 6 and 9 bytes, so the script's hex output shows which code
  // the run really used.
  const Row rows[] = {
      {"Shift_JIS", TCharCode::ccSJIS, "\x93\xFA\x96\x7B\x95\x5C"},
      {"EUC-JP", TCharCode::ccEUCJP, "\xC6\xFC\xCB\xDC\xC9\xBD"},
      {"UTF-8", TCharCode::ccUTF8n, "日本表"},
  };
  DebugOption->SetTarget(WriteScript("hex.pl", kHexScript));
  // The quotes hold "a 表" together as one argument, so the script must see two. In Shift_JIS the
  // last byte of 表 is also the ASCII backslash, which must not be taken for an escape.
  DebugOption->SetParam("日本表 \"a 表\"");
  RunOptionText->SetText("日本表\n");
  RunOption->SetInitEnv(true);
  EnvVariables->Add("QM_TEXT", "日本表");
  CGIParams->Items(CGIParams->AddParam("p")).SetValue("日本表");
  CookieList->Add("c", "日本表");
  RunOption->SetMethodType(TCGIMethodType::mtGet);

  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RunOption->SetInCharCode(row.code);
    const std::string text = Hex(row.text);
    // The three characters are equally long within a code, so the last one starts at two thirds:
    // byte 4 of 6, or byte 6 of 9 in UTF-8.
    const std::string hyou = row.text.substr(row.text.size() / 3 * 2);  // "表"
    // For Shift_JIS this is "argv=93 fa 96 7b 95 5c|61 20 95 5c".
    const std::string argv = "argv=" + text + "|" + Hex("a ") + " " + Hex(hyou) + "\n";
    const std::string env = "env=" + text + "\n";
    TQueuedAnswers boxes({});

    RunOption->SetInStyle(TInStyle::isText);
    EXPECT_EQ(RunToEnd(boxes), "stdin=" + text + " 0a\n" + argv + env);

    // The same target now finds REQUEST_METHOD set and takes its other branch, which prints
    // param() and cookie() instead of standard input.
    RunOption->SetInStyle(TInStyle::isCGI);
    EXPECT_EQ(RunToEnd(boxes), "param=" + text + "\ncookie=" + text + "\n" + argv + env);
  }
}

TEST_F(DebugCommandInputCode, CharactersTheCodeCannotHoldAreNamedBeforeTheRunAndNotSentUnasked) {
  DebugOption->SetTarget(WriteScript("hex.pl", kHexScript));
  DebugOption->SetParam("한");
  RunOptionText->SetText("a한\n");
  RunOption->SetInCharCode(TCharCode::ccSJIS);
  RunOption->SetDebugCharCode(TCharCode::ccEUCJP);
  // The character stands twice in the condition and the question below reports 2, so occurrences
  // are counted and not distinct characters. The condition is counted against the debugger's code,
  // the other texts against the input code.
  PerlDebugger->BreakPoints().AddBreakPoint(DebugOption->Target(), 1)->SetCondition("$x ne '한한'");
  const std::string question =
      "次の文字は文字コードで表せないため、\"?\" に置き換えて渡されます。\r\n"
      "入力テキスト (入力ソース文字コード SJIS): 1 文字\r\n"
      "実行時引数 (入力ソース文字コード SJIS): 1 文字\r\n"
      "ブレークポイントの条件 (デバッガ文字コード EUC): 2 文字\r\n"
      "実行しますか？";
  {
    // The block ends this set of answers before the next one is made for the second attempt.
    TQueuedAnswers no({QMessageBox::No});
    EXPECT_FALSE(PrepareRun());
    ASSERT_EQ(no.Texts().size(), 1u);
    EXPECT_EQ(no.Texts()[0], question);
    EXPECT_EQ(CurrentLogFrame(), nullptr) << "nothing is made for a run that does not start";
  }
  // With its breakpoint gone, nothing can hold the second run on its way to the end that is waited
  // for.
  PerlDebugger->BreakPoints().Clear();
  TQueuedAnswers yes({QMessageBox::Yes});
  ASSERT_TRUE(PrepareRun());
  PerlDebugger->Run();
  ASSERT_TRUE(WaitRunEnded());
  ASSERT_EQ(yes.Texts().size(), 1u);
  ASSERT_TRUE(CurrentLogFrame());
  // Each character that cannot be held arrives as 3f, the question mark: "a", "?" and the newline
  // on standard input, and a single "?" as the argument. QM_TEXT was not set here, so env stays
  // empty.
  EXPECT_EQ(Text(*CurrentLogFrame()), "stdin=61 3f 0a\nargv=3f\nenv=\n");
}

TEST_F(DebugCommandInputCode, StandardErrorIsReadInTheOutputCode) {
  // die "エラー" in EUC-JP.
  DebugOption->SetTarget(WriteScript("die.pl", "die \"\xA5\xA8\xA5\xE9\xA1\xBC\\n\";\n"));
  RunOption->SetOutCharCode(TCharCode::ccEUCJP);
  auto& messages = *dynamic_cast<TMessageWindow*>(MessageWindow);
  TQueuedAnswers boxes({});
  ASSERT_TRUE(PrepareRun());
  PerlDebugger->Run();
  ASSERT_TRUE(WaitRunEnded());
  std::vector<QString> lines;
  for (int32_t i = 0; i < messages.Count(); ++i) lines.push_back(messages.Text(i));
  // The script's text ends in a newline, so perl's die adds no file and line, and the whole
  // message is the one decoded word.
  EXPECT_EQ(lines, std::vector<QString>{QString::fromUtf8("エラー")});
}

}  // namespace
}  // namespace qm::test
