/*
 * Drives a TWBWindow over pages in a test folder and follows a request from the click to the shown
 * answer. A page script clicks a link or submits a form, the window asks through AskRun, and the
 * accepted request arrives as a TCGICue at the callback of the test globals, which records it and
 * runs nothing. The window then shows a message page from a work file, and the tests call
 * ShowResponse or PostText themselves to stand for a script's output. The fixture replaces the
 * dialogs with hooks that record their texts and give set answers. The engine works
 * asynchronously, so most checks first run the event loop until an effect can be seen.
 */
#include "ide/cgi/WBWindow.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "debug/cgi/CGICueManager.h"
#include "debug/cgi/HTMLWorkFileManager.h"
#include "debug/cgi/TextHTML.h"
#include "ide/GlobalObjects.h"
#include "platform/gui/Action.h"
#include "platform/gui/ActionList.h"
#include "platform/web/BrowserView.h"
#include "tests/gui/RunLoopUntil.h"
#include "tests/ide/cgi/BrowserRequestGlobals.h"
#include "ui/QueryRunDialog.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// A Shift_JIS page with a link and forms to local scripts, one of them aimed at a named frame.
const std::string kWBWindowPage =
    "<html><head><meta charset=\"Shift_JIS\"><title>form page</title></head><body>"
    "<a id=\"get\" href=\"a.CGI?x=1\">run</a> <a id=\"page\" href=\"other.html\">page</a>"
    "<a id=\"blank\" href=\"other.html\" target=\"_blank\">new</a>"
    "<form id=\"post\" method=\"post\" action=\"a.cgi?drop=1\"><input name=\"name\" id=\"name\">"
    "<input type=\"hidden\" name=\"h\" value=\"a+b&amp;c\"></form>"
    "<form id=\"multi\" method=\"post\" enctype=\"multipart/form-data\" action=\"a.cgi\"><input name=\"f\"></form>"
    "<form id=\"framed\" method=\"get\" action=\"b.pl\" target=\"right\"><input name=\"q\" value=\"1 2\"></form>"
    "<iframe name=\"right\" src=\"other.html\"></iframe></body></html>";

// One call of the AskRun hook with its arguments. The url still holds the query, while script is
// the plain path of the file.
struct WBWindowQuestion {
  std::string method, postData, url, script;
};

// Makes one window for each test in SetUp but loads no page, so that a test can set its hooks and
// answers before it calls OpenPage.
class WBWindowTest : public testing::Test {
protected:
  void SetUp() override {
    site = test::TestFolder() / "wbsite";
    fs::remove_all(site);
    fs::create_directories(site);
    test::WriteWholeFile(site / "page.html", kWBWindowPage);
    test::WriteWholeFile(site / "other.html", "<html><head><title>other</title></head><body>other</body></html>");
    // The callback reads startAtOnce when a cue arrives, so a test can still change it after
    // SetUp. True leads to the message that the script is running, false to the one that it is
    // waiting.
    globals = std::make_unique<test::TBrowserRequestGlobals>([this](const TCGICue& cue) {
      cues.push_back(cue);
      return startAtOnce;
    });
    window = std::make_unique<TWBWindow>();
    window->AfterConstruction();
    window->resize(640, 480);
    // The hook reads answer at the time of the question, so Answer works at any point before the
    // click.
    window->AskRun = [this](const std::string& method, const std::string& postData, const std::string& url,
                            const std::string& script) {
      questions.push_back({method, postData, url, script});
      return answer;
    };
    window->ShowInformation = [this](const std::string& text) { informed.push_back(text); };
    window->ShowError = [this](const std::string& text) { errors.push_back(text); };
    // Plays a user who does not want to end the run, so closing the window during a run has to be
    // refused.
    window->AskStopRun = [this] {
      ++stopQuestions;
      return false;
    };
    window->show();
  }
  void TearDown() override {
    window.reset();
    // The lookup is shared by all windows, and the tests store lambdas in it that refer to their
    // own local variables. It has to be cleared after each test, or a later window could call into
    // a test that has ended.
    TWBWindow::PageCharCodeOf() = nullptr;
    globals.reset();
    fs::remove_all(site);
  }

  std::string Page() const { return (site / "page.html").string(); }
  void OpenPage() {
    window->OpenFile(Page());
    // The title tells this page from the one before it, and Loading must be false too, because the
    // page contains an iframe that loads after the title is known.
    ASSERT_TRUE(test::RunLoopUntil([&] { return window->Browser().Title() == "form page" && !window->Browser().Loading(); }));
  }
  void Script(const QString& js) { window->Browser().RunPageScript(js); }
  void Answer(int32_t value) { answer = value; }
  // Asks the page with js until it answers expected; false, with the last answer, when it never does.
  bool PageAnswers(const QString& js, const QString& expected) {
    // Held by a shared pointer that the callback copies, so an answer that comes after the wait
    // has been given up still writes to live memory.
    struct TAsk {
      QString last;
      bool pending = false;
    };
    const auto ask = std::make_shared<TAsk>();
    // Each pass first looks at the last answer, then asks again if no question is under way. The
    // page may still be changing, so a wrong answer is no failure until the time is up. The
    // pending flag keeps questions from piling up in the engine.
    const bool answered = test::RunLoopUntil([&] {
      if (ask->last == expected) return true;
      if (!ask->pending) {
        ask->pending = true;
        window->Browser().RunPageScript(js, [ask](const QVariant& value) {
          ask->last = value.toString();
          ask->pending = false;
        });
      }
      return false;
    });
    // Records the last answer, which a plain false would hide, and lets the test go on.
    if (!answered) ADD_FAILURE() << js.toStdString() << " answered " << ask->last.toStdString();
    return answered;
  }

  fs::path site;
  std::unique_ptr<TWBWindow> window;
  std::vector<WBWindowQuestion> questions;
  std::vector<TCGICue> cues;
  std::vector<std::string> informed;
  std::vector<std::string> errors;
  // The result of the run question. As the tests show, 1 runs the script, 6 runs it with the Step
  // flag set in the cue, and 2 sends nothing.
  int32_t answer = 1;
  int stopQuestions = 0;
  // What the globals callback returns for a new cue: whether the run counts as started at once.
  bool startAtOnce = true;
  std::unique_ptr<test::TBrowserRequestGlobals> globals;
};

TEST_F(WBWindowTest, ALinkToALocalScriptAsksAndRunsItAsAGetThenShowsThatItRuns) {
  OpenPage();
  // The link is written "a.CGI", so this also covers an extension in capitals, and the path must
  // keep that spelling.
  Script("document.getElementById('get').click()");
  ASSERT_TRUE(test::RunLoopUntil([&] { return !cues.empty(); }));
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].method, "GET");
  EXPECT_EQ(questions[0].postData, "");
  EXPECT_EQ(questions[0].script, (site / "a.CGI").string());
  const TCGICue& cue = cues[0];
  EXPECT_FALSE(cue.Step);
  EXPECT_EQ(cue.Method, cmGet);
  EXPECT_EQ(cue.Script, (site / "a.CGI").string());
  // The part after the question mark in "a.CGI?x=1" becomes the data, and the script path is left
  // without it.
  EXPECT_EQ(cue.Data, "x=1");
  EXPECT_EQ(cue.Window, window.get());

  ASSERT_TRUE(test::RunLoopUntil([&] { return window->Browser().Url().fileName().startsWith("qnw"); }));
  // The work file is read from disk, so the message page can be compared byte for byte with what
  // MakeTextHTML gives.
  const std::string shown = test::ReadWholeFile(window->Browser().Url().toLocalFile().toStdString());
  EXPECT_EQ(shown, MakeTextHTML("\"" + (site / "a.CGI").string() + "\"は実行中です"));
}

TEST_F(WBWindowTest, AUrlEncodedPostSendsItsFieldsInThePagesCodeAndDropsTheQuery) {
  OpenPage();
  // The run does not start at once, so the page shown at the end must say that the script is
  // waiting, not that it is running.
  startAtOnce = false;
  // This answer asks for a run in steps, which must reach the cue as Step.
  Answer(6);
  // "日本 語" typed into the field.
  Script(QString::fromUtf8("document.getElementById('name').value='日本 語';document.getElementById('post').requestSubmit()"));
  ASSERT_TRUE(test::RunLoopUntil([&] { return !cues.empty(); }));
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].method, "POST application/x-www-form-urlencoded");
  // In Shift_JIS 日 is 93 FA, 本 is 96 7B and 語 is 8C EA. The second byte of 本 is also the code of
  // "{" and is escaped like the others. The space becomes "+", and the hidden value "a+b&c"
  // becomes "a%2Bb%26c", so that its own signs are not taken for separators.
  EXPECT_EQ(questions[0].postData, "name=%93%FA%96%7B+%8C%EA&h=a%2Bb%26c");
  EXPECT_TRUE(cues[0].Step);
  EXPECT_EQ(cues[0].Method, cmPost);
  EXPECT_EQ(cues[0].Script, (site / "a.cgi").string());
  // The "drop=1" in the form's action does not appear: the data of a POST is the form's fields
  // alone.
  EXPECT_EQ(cues[0].Data, "name=%93%FA%96%7B+%8C%EA&h=a%2Bb%26c");
  ASSERT_TRUE(test::RunLoopUntil([&] { return window->Browser().Url().fileName().startsWith("qnw"); }));
  EXPECT_EQ(test::ReadWholeFile(window->Browser().Url().toLocalFile().toStdString()),
            MakeTextHTML("\"" + (site / "a.cgi").string() + "\"は実行待ち状態です"));
}

TEST_F(WBWindowTest, ACharacterThePagesCodeCannotHoldGoesAsANumericReference) {
  OpenPage();
  Answer(6);
  // "日한" typed: the second has no Shift_JIS code.
  Script(QString::fromUtf8("document.getElementById('name').value='日한';document.getElementById('post').requestSubmit()"));
  ASSERT_TRUE(test::RunLoopUntil([&] { return !cues.empty(); }));
  // 한 is U+D55C, in decimal 54620, so it is first written as "&#54620;". The signs of that
  // reference are then escaped like other text, "&" as %26, "#" as %23 and ";" as %3B, while 日
  // before it stays in Shift_JIS.
  EXPECT_EQ(cues[0].Data, "name=%93%FA%26%2354620%3B&h=a%2Bb%26c");
}

TEST_F(WBWindowTest, AMultipartFormIsRefusedAndACancelledQuestionRunsNothing) {
  OpenPage();
  Script("document.getElementById('multi').requestSubmit()");
  ASSERT_TRUE(test::RunLoopUntil([&] { return !informed.empty(); }));
  EXPECT_EQ(informed[0], "\"multipart/form-data\"には対応していません");
  // The refusal comes before the question, so the user is never asked about a form that cannot be
  // sent.
  EXPECT_TRUE(questions.empty());

  // The second half uses the same page: with the answer 2 the question is asked, but no cue is
  // made and the page stays where it is.
  Answer(2);
  Script("document.getElementById('get').click()");
  ASSERT_TRUE(test::RunLoopUntil([&] { return !questions.empty(); }));
  EXPECT_TRUE(cues.empty());
  EXPECT_EQ(window->Browser().Title(), "form page");
}

TEST_F(WBWindowTest, AFormAimedAtANamedFrameKeepsItsTarget) {
  OpenPage();
  Script("document.getElementById('framed').requestSubmit()");
  ASSERT_TRUE(test::RunLoopUntil([&] { return !cues.empty(); }));
  // The target of the form has to travel in the cue, because the answer comes later and must find
  // the same frame.
  EXPECT_EQ(cues[0].Frame, "right");
  EXPECT_EQ(cues[0].Method, cmGet);
  EXPECT_EQ(cues[0].Data, "q=1+2");
  EXPECT_EQ(cues[0].Script, (site / "b.pl").string());
}

TEST_F(WBWindowTest, ClosingIsRefusedWhileItsRequestRunsAndAnotherWindowTakesOnlyItsOwnRequests) {
  // Set by hand to make this window the one whose request is running. It must be null again before
  // the second CloseQuery, which is expected to agree without another question.
  RunCGIWindow = window.get();
  EXPECT_FALSE(window->CloseQuery());
  EXPECT_EQ(stopQuestions, 1) << "the user is told why and asked whether to end the run";
  RunCGIWindow = nullptr;
  EXPECT_TRUE(window->CloseQuery());
  EXPECT_EQ(stopQuestions, 1);

  auto other = std::make_unique<TWBWindow>();
  TCGICue mine;
  mine.Script = "/s/mine.cgi";
  mine.Window = window.get();
  // A copy of the first cue that differs in script and window, so only the window can decide which
  // cues are removed.
  TCGICue theirs = mine;
  theirs.Script = "/s/theirs.cgi";
  theirs.Window = other.get();
  // The cue of the other window is put between two of this one. Closing the other window must take
  // out the middle entry and leave both neighbours, so the count falls from 3 to 2.
  CGICueManager->Add(mine);
  CGICueManager->Add(theirs);
  CGICueManager->Add(mine);
  // Points at the window that is about to be destroyed, so its destruction has to set this to null
  // and not leave a dangling pointer.
  LastBrowserWindow = other.get();
  other.reset();
  EXPECT_EQ(LastBrowserWindow, nullptr);
  ASSERT_EQ(CGICueManager->Count(), 2);
  EXPECT_EQ(CGICueManager->Items(0)->Window, window.get());
  EXPECT_EQ(CGICueManager->Items(1)->Window, window.get());
  // The two cues left still point to the fixture's window, so they are removed before TearDown
  // destroys it.
  CGICueManager->Clear();
}

TEST_F(WBWindowTest, AResponseIsReadInTheCodeOfItsScriptsPageAndKeepsItsHeader) {
  const std::string script = (site / "r.cgi").string();
  // Gives the code of the page that belongs to a script, and false for any other file, so the
  // window must ask with exactly this path to read the title correctly.
  TWBWindow::PageCharCodeOf() = [script](const std::string& fileName, TCharCode& code) {
    if (fileName != script) return false;
    code = TCharCode::ccSJIS;
    return true;
  };
  std::string caption;
  std::string header;
  window->ShowHeader = [&](const std::string& c, const std::string& h) {
    caption = c;
    header = h;
  };
  // "日本" in Shift_JIS, in a page that names no character set.
  window->ShowResponse("<html><head><title>\x93\xFA\x96\x7B</title></head><body>x</body></html>", script,
                       "Content-Type: text/html\r\nSet-Cookie: a=1\r\n", "", "q=1");
  // The caption follows the engine's title signal, which can come a turn of the loop after the
  // title itself has changed.
  ASSERT_TRUE(test::RunLoopUntil([&] { return window->windowTitle() == QString::fromUtf8("日本"); }));
  EXPECT_EQ(window->Browser().Title(), QString::fromUtf8("日本"));
  // The first work file made for this script gets the number 0.
  EXPECT_EQ(window->Browser().Url().fileName(), "qnw0.html");
  TCustomAction* show = nullptr;
  // The action is found by its name in the window's action list, so the test needs no access to a
  // member of the window.
  for (int i = 0; i < window->Actions().ActionCount(); ++i) {
    if (window->Actions().Action(i)->Name() == "BrowserShowHeader") show = dynamic_cast<TCustomAction*>(window->Actions().Action(i));
  }
  ASSERT_NE(show, nullptr);
  // Enabled is brought up to date by Update, so it must be called before each look at the state.
  show->Update();
  EXPECT_TRUE(show->Enabled());
  EXPECT_TRUE(show->Execute());
  // The caption is made from the script and the data given to ShowResponse, not from the name of
  // the work file on show.
  EXPECT_EQ(caption, "file://" + script + "?q=1");
  EXPECT_EQ(header, "Content-Type: text/html\r\nSet-Cookie: a=1\r\n");

  // A page opened from a file has no response header, so the header kept from the last answer must
  // no longer be on offer.
  window->OpenFile(Page());
  ASSERT_TRUE(test::RunLoopUntil([&] { return window->Browser().Title() == "form page" && !window->Browser().Loading(); }));
  show->Update();
  EXPECT_FALSE(show->Enabled());
}

TEST_F(WBWindowTest, AResponseIsReadInTheCharsetItsHeaderNamesAndATextResponseShowsAsText) {
  // The same word in three codes. A row that is read in the wrong code shows other characters and
  // fails.
  const std::string sjis = "\x93\xFA\x96\x7B\x8C\xEA";
  const std::string euc = "\xC6\xFC\xCB\xDC\xB8\xEC";
  const std::string utf8 = "日本語";
  // An HTML comment of 1100 * 1024 = 1126400 characters, which takes the page past 1 MB (1048576
  // bytes) without adding anything to its visible text.
  const std::string large = "<!--" + std::string(1100 * 1024, 'x') + "-->";
  // One response and the text it must show. In the rows where the header or the page names the
  // charset, scriptPageCode is set to a different code, so falling back to it would garble the
  // text. In the rows that name none, it is the code the body is really in.
  struct Case {
    const char* name;
    std::string header;
    std::string body;
    std::string frame;
    TCharCode scriptPageCode;
    QString shown;
  };
  const std::vector<Case> cases{
      {"UTF-8 named by the header, the script's page in Shift_JIS", "Content-Type: text/html; charset=UTF-8",
       "<p>" + utf8 + "</p>", "", TCharCode::ccSJIS, QString::fromUtf8("日本語")},
      {"Shift_JIS named by an alias", "content-type: text/html; charset=x-sjis", "<p>" + sjis + "</p>", "",
       TCharCode::ccUTF8, QString::fromUtf8("日本語")},
      {"EUC-JP in a named frame", "Content-Type: text/html; charset=EUC-JP", "<p>" + euc + "</p>", "right",
       TCharCode::ccSJIS, QString::fromUtf8("日本語")},
      {"the page's own charset over the script page's code", "Content-Type: text/html",
       "<meta charset=\"UTF-8\"><p>" + utf8 + "</p>", "", TCharCode::ccSJIS, QString::fromUtf8("日本語")},
      {"the script page's code in a named frame", "Content-Type: text/html", "<p>" + sjis + "</p>", "right",
       TCharCode::ccSJIS, QString::fromUtf8("日本語")},
      {"over 1 MB, named by the header", "Content-Type: text/html; charset=UTF-8", "<p>" + utf8 + "</p>" + large, "",
       TCharCode::ccSJIS, QString::fromUtf8("日本語")},
      {"text keeps its line breaks", "Content-Type: text/plain; charset=Shift_JIS", "a <b>\r\n" + sjis, "",
       TCharCode::ccUTF8, QString::fromUtf8("a <b>\n日本語")},
      {"text in a named frame", "Content-Type: text/plain", "a <b>\n" + euc, "right", TCharCode::ccEUCJP,
       QString::fromUtf8("a <b>\n日本語")},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a script name of its own, c1.cgi, c2.cgi and so on, so no row can be served
    // from the work file of another.
    const std::string script = (site / ("c" + std::to_string(++n) + ".cgi")).string();
    // Answers for every file name. The lambda refers to the current row, so it is set again in
    // each pass and cleared in TearDown.
    TWBWindow::PageCharCodeOf() = [&c](const std::string&, TCharCode& code) {
      code = c.scriptPageCode;
      return true;
    };
    // Each row starts from a page that shows none of the texts looked for.
    window->Browser().SetContent(QByteArrayLiteral("<p>blank</p>"), QStringLiteral("text/html;charset=UTF-8"), QUrl());
    // Waits until the blank page is really there. Most rows expect the same word, so without this
    // a row could pass on the text the row before it left.
    ASSERT_TRUE(PageAnswers(QStringLiteral("document.body.innerText"), QStringLiteral("blank")));
    // Only this page has a frame called "right", so it is loaded first for the rows that aim at
    // one.
    if (!c.frame.empty()) OpenPage();
    window->ShowResponse(c.body, script, c.header + "\r\n", c.frame, "");
    // innerText gives the text as it is laid out. In the text/plain rows "<b>" must therefore
    // appear as three characters and not as a tag, and the line break must survive, with "\r\n"
    // read back as "\n".
    const QString js = c.frame.empty() ? QStringLiteral("document.body.innerText")
                                       : QStringLiteral("frames['right'].document.body.innerText");
    EXPECT_TRUE(PageAnswers(js, c.shown));
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(WBWindowTest, APageWithoutATitleIsNamedAfterItsScript) {
  // With no title element, the caption falls back to the file name of the script without its
  // folder, and not to the name of the work file.
  window->ShowResponse("<p>no title</p>", (site / "untitled.cgi").string(), "Content-Type: text/html\r\n", "", "");
  EXPECT_TRUE(test::RunLoopUntil([&] { return window->windowTitle() == "untitled.cgi"; })) << window->windowTitle().toStdString();
  // The same fallback holds for the window's own messages. A different script name shows that the
  // caption is renewed and not left over from the first page.
  window->PostText(MakeTextHTML("waiting"), (site / "waiting.pl").string(), "", "x=1");
  EXPECT_TRUE(test::RunLoopUntil([&] { return window->windowTitle() == "waiting.pl"; })) << window->windowTitle().toStdString();
  // A title in the page wins over the script name. The header is empty here, and the page must
  // still be shown.
  window->ShowResponse("<title>own</title>", (site / "titled.cgi").string(), "", "", "");
  EXPECT_TRUE(test::RunLoopUntil([&] { return window->windowTitle() == "own"; })) << window->windowTitle().toStdString();
}

TEST_F(WBWindowTest, ALinkForANewWindowOpensANewBrowserWindowWhileOtherPagesOpenInPlace) {
  OpenPage();
  Script("document.getElementById('blank').click()");
  TWBWindow* made = nullptr;
  // The new window appears before its page has loaded, so the search is repeated until one other
  // than the fixture's has the title "other".
  ASSERT_TRUE(test::RunLoopUntil([&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* other = dynamic_cast<TWBWindow*>(widget);
      if (other && other != window.get() && other->Browser().Title() == "other") made = other;
    }
    return made != nullptr;
  }));
  EXPECT_EQ(window->Browser().Title(), "form page");
  // The test holds this window only by a plain pointer and has to delete it.
  delete made;

  // A link to a page that is no script is followed in place. The same link with the target
  // "_blank" opened a new window above, and neither may ask a question or make a cue.
  Script("document.getElementById('page').click()");
  ASSERT_TRUE(test::RunLoopUntil([&] { return window->Browser().Title() == "other"; }));
  EXPECT_TRUE(questions.empty());
  EXPECT_TRUE(cues.empty());
}

TEST_F(WBWindowTest, ItsOwnMessagesAreWrittenInTheCodeOfTheScriptsPage) {
  const std::string script = (site / "m.cgi").string();
  TWBWindow::PageCharCodeOf() = [script](const std::string& fileName, TCharCode& code) {
    if (fileName != script) return false;
    code = TCharCode::ccSJIS;
    return true;
  };
  // The message is given in UTF-8 and has to be converted before it is written, because the
  // script's page is in Shift_JIS.
  window->PostText(MakeTextHTML("実行中"), script, "", "");
  ASSERT_TRUE(test::RunLoopUntil([&] { return window->Browser().Url().fileName() == "qnw0.html"; }));
  const std::string shown = test::ReadWholeFile(window->Browser().Url().toLocalFile().toStdString());
  // These are the Shift_JIS bytes of 実行中: 8E C0, 8D 73 and 92 86. They are looked for in the file
  // itself, where no decoding by the engine can hide a wrong code.
  EXPECT_NE(shown.find("\x8E\xC0\x8D\x73\x92\x86"), std::string::npos) << shown;
}

TEST_F(WBWindowTest, APageThatCannotBeWrittenBesideItsScriptIsReported) {
  // The folder "gone" is never made, so the work file has no place to be written.
  window->PostText("<p>x</p>", (site / "gone" / "a.cgi").string(), "", "");
  // The error is reported before PostText returns, so the loop need not run first.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "致命的なエラーが発生したためにファイルの作成に失敗しました。");
}

// The browser windows a page opened, apart from the test's own.
std::vector<TWBWindow*> OpenedWindows(const TWBWindow* own) {
  // Looks through all top-level widgets of the application, since the test has no other list of
  // them. The caller has to delete the windows it gets.
  std::vector<TWBWindow*> opened;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* other = dynamic_cast<TWBWindow*>(widget);
    if (other && other != own) opened.push_back(other);
  }
  return opened;
}

TEST_F(WBWindowTest, APageOpeningWindowsInALoopGetsAFewThenAQuestionAndNoMoreOnceRefused) {
  // The page may open 3 windows before the first question, and a yes allows 3 more. Refused at
  // once, that makes 3 windows; one yes and then a no makes 3 + 3 = 6.
  const struct {
    const char* name;
    std::vector<bool> answers;
    int windows;
  } cases[] = {
      {"refused at the first question", {false}, 3},
      {"allowed once, then refused", {true, false}, 6},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // Each row needs a fresh window, because a refusal lasts as long as the window does. It
    // replaces the one from SetUp and so has none of the hooks set there.
    window = std::make_unique<TWBWindow>();
    window->AfterConstruction();
    window->show();
    size_t asked = 0;
    // Takes the next answer of the row for each question. Once the list is used up, the answer is
    // no.
    window->AskManyWindows = [&] { return asked < row.answers.size() && row.answers[asked++]; };
    OpenPage();
    Script("for (var i = 0; i < 12; ++i) window.open('other.html', '_blank');");
    // The page tries 12 times, so 9 attempts are refused in the first row and 6 in the second.
    const int refused = 12 - row.windows;
    auto& browser = window->Browser();
    // Waits for the refusals, since the number of open windows alone would not tell whether more
    // attempts are still to come.
    ASSERT_TRUE(test::RunLoopUntil([&] { return browser.RefusedNewWindows() == refused; }));
    EXPECT_EQ(asked, row.answers.size());
    const std::vector<TWBWindow*> opened = OpenedWindows(window.get());
    EXPECT_EQ(opened.size(), static_cast<size_t>(row.windows));
    // Deleted before the last attempt, so that the search after it must come back empty.
    for (TWBWindow* other : opened) delete other;
    // Refused for good: the page cannot raise the question again.
    Script("window.open('other.html', '_blank');");
    // The refused count is the only sign of the extra attempt: it goes up by one, with no new
    // window and no new question.
    ASSERT_TRUE(test::RunLoopUntil([&] { return browser.RefusedNewWindows() == refused + 1; }));
    EXPECT_TRUE(OpenedWindows(window.get()).empty());
    EXPECT_EQ(asked, row.answers.size());
  }
}

TEST_F(WBWindowTest, RunRequestsAPageMakesWhileTheQuestionIsOpenAreNotHeard) {
  OpenPage();
  // Counts how many questions are open at the same time. If a request got through while one is
  // open, the hook would be entered again and deepest would become 2.
  int depth = 0;
  int deepest = 0;
  // Plays a dialog that stays open: the hook runs the event loop, so the page's timer goes on
  // firing before the first question has been answered.
  window->AskRun = [&](const std::string& method, const std::string& postData, const std::string& url,
                       const std::string& script) {
    ++depth;
    deepest = std::max(deepest, depth);
    questions.push_back({method, postData, url, script});
    // While the question is open the page's script asks for runs again and again, by link and by form.
    Script("var tries = 0; var timer = setInterval(function () { ++tries; document.title = 'tries ' + tries;"
           "if (tries % 2) location.href = 'a.CGI?x=' + tries; else document.getElementById('post').requestSubmit();"
           "}, 5);");
    // The title may pass a number between two looks.
    EXPECT_TRUE(test::RunLoopUntil([&] {
      // Skips the six characters of "tries " and reads the number. At 8 or more the page has tried
      // both ways at least four times each, the link on odd counts and the form on even ones.
      const QString title = window->Browser().Title();
      return title.startsWith("tries ") && title.mid(6).toInt() >= 8;
    }));
    // The timer has to stop before the question closes, or its next request would rightly be heard
    // and would spoil the count. Waiting for the new title makes sure that the stop has taken
    // effect.
    Script("clearInterval(timer); document.title = 'stopped';");
    EXPECT_TRUE(test::RunLoopUntil([&] { return window->Browser().Title() == "stopped"; }));
    --depth;
    return static_cast<int32_t>(TQueryRunAnswer::Cancel);
  };
  Script("document.getElementById('get').click()");
  ASSERT_TRUE(test::RunLoopUntil([&] { return window->Browser().Title() == "stopped"; }));
  // Gives requests that were held back, and not dropped, time to come out now that the question is
  // closed.
  test::RunLoopIdle(20);
  // Only the click that opened the question is recorded, none of the attempts made by the timer.
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(deepest, 1);
  EXPECT_TRUE(cues.empty());
  EXPECT_TRUE(informed.empty());

  // Once the question is closed, the page is heard again.
  window->AskRun = [&](const std::string& method, const std::string& postData, const std::string& url,
                       const std::string& script) {
    questions.push_back({method, postData, url, script});
    return static_cast<int32_t>(TQueryRunAnswer::Cancel);
  };
  Script("document.getElementById('get').click()");
  // The count goes from 1 to 2, so ignoring requests ends with the question and does not last for
  // the rest of the page.
  ASSERT_TRUE(test::RunLoopUntil([&] { return questions.size() == 2; }));
}

}  // namespace
}  // namespace qm
