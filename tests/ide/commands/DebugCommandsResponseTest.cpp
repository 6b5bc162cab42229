// The end of a real CGI run reads the response as the header tools do: the header ends at its
// empty line after any line end, every cookie of the header is taken and none after a line
// without ':', and a response without an empty line is all header, its page telling why it is
// empty. A request that cannot start says so in its window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdlib>
#include <string>
#include <vector>

#include "debug/cgi/HTMLWorkFileManager.h"
#include "debug/cgi/TextHTML.h"
#include "ide/GlobalObjects.h"
#include "ide/cgi/WBWindow.h"
#include "ide/commands/CGIRunRequests.h"
#include "ide/commands/DebugRunLink.h"
#include "ide/mainform/MainForm.h"
#include "platform/rtl/Exception.h"
#include "resources/CGITexts.h"
#include "tests/gui/RunLoopUntil.h"
#include "tests/ide/commands/DebugCommandsFixture.h"
#include "tests/support/TestEnvironment.h"

namespace qm::test {
namespace {

class DebugCommandResponse : public DebugCommandWindow {
protected:
  void SetUp() override {
    DebugCommandWindow::SetUp();
    Form().Links().CgiRun = &link;
    RunOption->SetUpdateCookie(true);
    // The window's own pages are written in the output code of a script no page shows.
    RunOption->SetOutCharCode(TCharCode::ccUTF8);
    window = new TWBWindow();
    window->AfterConstruction();
    window->ShowError = [this](const std::string& text) { errors.push_back(text); };
  }
  void TearDown() override {
    delete window;
    DebugCommandWindow::TearDown();
  }

  // Runs the script as a GET request from the window, which says that it runs as the window's
  // own requests do, and waits for its end.
  void RunRequest(const std::string& script, const std::string& query) {
    TCGICue cue;
    cue.Method = cmGet;
    cue.Script = script;
    cue.Data = query;
    cue.Window = window;
    ASSERT_TRUE(RunOrQueueCGIRequest(cue));
    window->PostText(MakeTextHTML(Format(kTextCGIRunning, script)), script, "", query);
    ASSERT_TRUE(WaitRunEnded());
  }
  // The page the window was given for the script and query, and the header noted with it.
  std::string PageOf(const std::string& script, const std::string& query, std::string* header = nullptr) {
    for (int32_t i = 0; i < HTMLWorkFileManager->Count(); ++i) {
      const TRequestInfo& info = HTMLWorkFileManager->GetRequestInfo(i);
      if (info.URL != script || info.Query != query) continue;
      if (header) *header = info.Header;
      return ReadWholeFile(HTMLWorkFileManager->FileNames(i));
    }
    return "(no page)";
  }

  TDebugRunLink link;
  TWBWindow* window = nullptr;
  std::vector<std::string> errors;
};

TEST_F(DebugCommandResponse, TheRunsEndTakesEveryCookieOfTheHeaderAndNoneAfterALineWithoutColon) {
  struct Case {
    const char* name;
    std::string print;
    std::string cookies;
    std::string body;
  };
  const std::vector<Case> cases{
      {"a first line without a colon", "Content-Type text/html\\nSet-Cookie: bad=1\\n\\n<p>x</p>", "", "<p>x</p>"},
      {"two cookies, CR line ends", "Content-Type: text/html\\rSet-Cookie: a=1\\rSet-Cookie: b=2\\r\\r<p>y</p>",
       "a=1;b=2", "<p>y</p>"},
      {"CR LF line ends", "Set-Cookie: sid=abc123; path=/\\r\\nContent-Type: text/html\\r\\n\\r\\nz", "sid=abc123",
       "z"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CookieList->Clear();
    const std::string query = "n=" + std::to_string(++n);
    const std::string script = WriteScript("resp" + std::to_string(n) + ".cgi", "binmode STDOUT; print \"" + c.print + "\";\n");
    RunRequest(script, query);
    EXPECT_EQ(CookieList->GetCookieText(), c.cookies);
    EXPECT_EQ(PageOf(script, query), c.body);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(DebugCommandResponse, AResponseOfTheCGIModuleSetsItsCookie) {
  if (std::system("perl -MCGI -e1 >/dev/null 2>&1") != 0) GTEST_SKIP() << "perl's CGI module (libcgi-pm-perl) is missing";
  CookieList->Clear();
  const std::string script = WriteScript(
      "module.cgi",
      "use CGI; binmode STDOUT; my $q = CGI->new({}); "
      "print $q->header(-type => 'text/html', -charset => 'Shift_JIS', "
      "-cookie => $q->cookie(-name => 'sid', -value => 'abc123', -path => '/')), 'body';\n");
  RunRequest(script, "m=1");
  EXPECT_EQ(CookieList->GetCookieText(), "sid=abc123");
  std::string header;
  EXPECT_EQ(PageOf(script, "m=1", &header), "body");
  EXPECT_NE(header.find("Content-Type: text/html; charset=Shift_JIS\r\n"), std::string::npos) << header;
}

TEST_F(DebugCommandResponse, AResponseWithoutAnEmptyLineIsAllHeaderAndItsPageSaysWhy) {
  CookieList->Clear();
  const std::string script =
      WriteScript("noend.cgi", "binmode STDOUT; print \"Content-Type: text/html\\nSet-Cookie: c=3\\n<p>body?</p>\";\n");
  RunRequest(script, "q=1");
  EXPECT_EQ(CookieList->GetCookieText(), "c=3");
  std::string header;
  const std::string page = PageOf(script, "q=1", &header);
  EXPECT_EQ(header, "Content-Type: text/html\nSet-Cookie: c=3\n<p>body?</p>");
  EXPECT_NE(page.find("ヘッダーの終わりを示す空行がありません"), std::string::npos) << page;
  EXPECT_NE(page.find("<PRE>Content-Type: text/html\nSet-Cookie: c=3\n&lt;p&gt;body?&lt;/p&gt;</PRE>"), std::string::npos)
      << page;
}

TEST_F(DebugCommandResponse, ARequestThatCannotStartShowsWhyInItsWindow) {
  // The failure's message box, answered as it shows.
  std::vector<std::string> boxes;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    boxes.push_back(box->text().toStdString());
    box->accept();
  });
  poll.start(5);
  const std::string script = EditCommandsFile("missing.cgi");
  RunRequest(script, "a=1");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "デバッグターゲットファイルが見つかりません。");
  const std::string page = PageOf(script, "a=1");
  EXPECT_EQ(page, MakeTextHTML("\"" + script + "\"を実行できませんでした。デバッグターゲットファイルが見つかりません。"));
  EXPECT_EQ(RunCGIWindow, nullptr);
  EXPECT_TRUE(window->CloseQuery());
}

}  // namespace
}  // namespace qm::test
