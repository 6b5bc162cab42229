// Requests a page makes in ways other than a user's click on a submit button: forms its own script
// sends, links in frames, and answers that land in a named frame.
#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ide/cgi/WBWindow.h"
#include "platform/web/BrowserView.h"
#include "tests/gui/RunLoopUntil.h"
#include "tests/ide/cgi/BrowserRequestGlobals.h"
#include "tests/support/TestEnvironment.h"
#include "ui/QueryRunDialog.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Forms sent by the page's script: by submit() at once, by a "javascript:" link, and after a
// check in onsubmit, or from onsubmit without stopping the event. The page is in Shift_JIS.
const char kScriptedPage[] =
    "<html><head><meta charset=\"Shift_JIS\"><title>scripted</title></head><body>"
    "<form name=\"g\" method=\"get\" action=\"s.cgi?old=1\"><input name=\"q\" value=\"1 2\"></form>"
    "<form name=\"p\" method=\"post\" action=\"p.cgi?drop=1\"><input name=\"name\" value=\"a&amp;b\"></form>"
    "<form name=\"v\" method=\"post\" action=\"v.cgi\" "
    "onsubmit=\"if (!this.n.value) { document.title = 'invalid'; return false; } this.submit(); return false;\">"
    "<input name=\"n\"></form>"
    "<form name=\"w\" action=\"w.cgi\" onsubmit=\"this.submit()\"><input name=\"k\" value=\"v\"></form>"
    "<form name=\"b\" action=\"n.cgi\" target=\"_blank\"><input name=\"k\" value=\"1\"></form>"
    "<a id=\"js\" href=\"javascript:document.g.submit()\">go</a></body></html>";

// A page with a link and a form aimed at an iframe, and a second iframe whose own link has no target.
const char kFramedPage[] =
    "<html><head><title>framed</title></head><body>"
    "<a id=\"link\" href=\"a.cgi?x=1\" target=\"right\">run</a>"
    "<form id=\"form\" method=\"get\" action=\"b.pl\" target=\"right\"><input name=\"q\" value=\"1\"></form>"
    "<iframe name=\"right\" src=\"other.html\"></iframe><iframe name=\"inner\" src=\"inner.html\"></iframe>"
    "</body></html>";
// This link names no target, so its request must be tied to the frame that holds the page,
// "inner", and not to a name read from the link.
const char kInnerPage[] = "<html><body><a id=\"self\" href=\"c.cgi?y=2\">run</a></body></html>";
// A frameset whose menu frame aims a link and a form at the other frame.
const char kFramesetPage[] =
    "<html><head><title>frames</title></head><frameset cols=\"50%,50%\">"
    "<frame name=\"left\" src=\"menu.html\"><frame name=\"right\" src=\"other.html\"></frameset></html>";
// Seen from the frame "left", the target "right" is a sibling frame and not a child, so the name
// has to be found from the top of the frameset. The form posts here, while the one in kFramedPage
// uses GET.
const char kMenuPage[] =
    "<html><body><a id=\"link\" href=\"a.cgi?x=1\" target=\"right\">run</a>"
    "<form id=\"form\" method=\"post\" action=\"b.pl\" target=\"right\"><input name=\"q\" value=\"1\"></form>"
    "</body></html>";

// What the question before a run was asked with. The script path, the fourth argument of AskRun,
// is not kept, because the tests compare the Script of the cue instead.
struct AskedRun {
  std::string method, postData, url;
};

// Writes the pages to a folder and records each cue instead of running a script. SetUp makes no
// window: a test calls Open, once for each row of a table, so that no row sees the window or the
// records of the row before it.
class WBWindowPageRequestTest : public testing::Test {
protected:
  void SetUp() override {
    site = test::TestFolder() / "wbrequests";
    // A run that ended early may have left the folder behind, so it is emptied before the pages
    // are written.
    fs::remove_all(site);
    fs::create_directories(site);
    const std::pair<const char*, const char*> pages[] = {
        {"scripted.html", kScriptedPage}, {"framed.html", kFramedPage}, {"inner.html", kInnerPage},
        {"frames.html", kFramesetPage},   {"menu.html", kMenuPage},     {"other.html", "<html><body>other</body></html>"},
    };
    for (const auto& [name, text] : pages) test::WriteWholeFile(site / name, text);
    // Returning true counts as a run that started at once, which is why the window goes on to show
    // its "は実行中です" page.
    globals = std::make_unique<test::TBrowserRequestGlobals>([this](const TCGICue& cue) {
      cues.push_back(cue);
      return true;
    });
  }
  void TearDown() override {
    // The window goes before the globals because a closing window still works on shared request
    // state: it takes its own cues out of CGICueManager and clears LastBrowserWindow. The folder
    // goes last, once no page in it is on show.
    window.reset();
    globals.reset();
    fs::remove_all(site);
  }

  // A fresh window showing the page once it and its frames have loaded.
  void Open(const char* page, const QString& title) {
    cues.clear();
    asked.clear();
    informed.clear();
    // The new window is built before the assignment destroys the old one, so for a moment both
    // exist.
    window = std::make_unique<TWBWindow>();
    // The constructor does not make this call itself, so it has to follow each construction,
    // before the window is used.
    window->AfterConstruction();
    window->resize(640, 480);
    // Answers the question at once, so no dialog stops the test. The hook must be in place before
    // a page can send anything.
    window->AskRun = [this](const std::string& method, const std::string& postData, const std::string& url,
                            const std::string&) {
      asked.push_back({method, postData, url});
      return static_cast<int32_t>(TQueryRunAnswer::Run);
    };
    window->ShowInformation = [this](const std::string& text) { informed.push_back(text); };
    window->show();
    window->OpenFile((site / page).string());
    // Both conditions are needed: the title can be set while the frames are still loading. A
    // failed ASSERT leaves only this function, so the test itself goes on with the failure
    // recorded.
    ASSERT_TRUE(test::RunLoopUntil([&] { return window->Browser().Title() == title && !window->Browser().Loading(); }));
  }
  // Returns without waiting for the script. Callers wait for its effect, such as a cue or a new
  // title.
  void Script(const QString& js) { window->Browser().RunPageScript(js); }
  // The value of an expression in the page's world; an empty string when it has none.
  QString Evaluate(const QString& js) {
    // The engine hands the result to a callback later, so the loop is run until done is set. The
    // expression is wrapped in a function with a try block: when a frame or its document is not
    // there yet, the exception becomes an empty string and the caller can simply ask again.
    bool done = false;
    QString value;
    window->Browser().RunPageScript(
        QStringLiteral("(function () { try { return String(%1); } catch (e) { return ''; } })()").arg(js),
        [&](const QVariant& result) {
          value = result.toString();
          done = true;
        });
    EXPECT_TRUE(test::RunLoopUntil([&] { return done; }));
    return value;
  }
  std::string URLOf(const char* name) const {
    // Built with full encoding, so that a character in the folder's path that needs escaping does
    // not make the comparison with the asked URL fail.
    return QUrl::fromLocalFile(QString::fromStdString((site / name).string())).toString(QUrl::FullyEncoded).toStdString();
  }

  fs::path site;
  std::unique_ptr<TWBWindow> window;
  std::vector<TCGICue> cues;
  std::vector<AskedRun> asked;
  std::vector<std::string> informed;
  // Members are destroyed in reverse order, which would drop the globals before the window.
  // TearDown therefore resets both by hand, window first.
  std::unique_ptr<test::TBrowserRequestGlobals> globals;
};

TEST_F(WBWindowPageRequestTest, FormsThePagesScriptSendsRunAsRequests) {
  // In HTML, submit() sends a form without a submit event, while requestSubmit() raises one, so
  // the rows cover both ways. A GET form replaces the query of its action: "s.cgi?old=1" with the
  // field "1 2" becomes "s.cgi?q=1+2". A POST form keeps "?drop=1" in the URL shown to the user,
  // but the cue carries only the fields, where "a&b" is written "a%26b".
  const struct {
    const char* name;
    const char* js;
    uint8_t method;
    const char* script;
    const char* data;
    // A std::string, unlike the other texts, because URLOf puts it together at run time from the
    // test folder.
    std::string askedURL;
    const char* askedMethod;
  } cases[] = {
      {"a GET form sent by submit()", "document.g.submit()", cmGet, "s.cgi", "q=1+2", URLOf("s.cgi") + "?q=1+2", "GET"},
      {"a URL-encoded POST form sent by submit()", "document.p.submit()", cmPost, "p.cgi", "name=a%26b",
       URLOf("p.cgi") + "?drop=1", "POST application/x-www-form-urlencoded"},
      {"a javascript: link that calls submit()", "document.getElementById('js').click()", cmGet, "s.cgi", "q=1+2",
       URLOf("s.cgi") + "?q=1+2", "GET"},
      {"onsubmit that checks, then calls this.submit()", "document.v.n.value = 'ok'; document.v.requestSubmit()",
       cmPost, "v.cgi", "n=ok", URLOf("v.cgi"), "POST application/x-www-form-urlencoded"},
      {"onsubmit that calls this.submit() and lets the event go on", "document.w.requestSubmit()", cmGet, "w.cgi",
       "k=v", URLOf("w.cgi") + "?k=v", "GET"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    Open("scripted.html", "scripted");
    Script(QString::fromUtf8(row.js));
    ASSERT_TRUE(test::RunLoopUntil([&] { return !cues.empty(); }));
    // The question comes before the cue, so it is already recorded here. Exactly one entry also
    // means that the user was not asked twice for one form.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].method, row.askedMethod);
    EXPECT_EQ(asked[0].url, row.askedURL);
    // For a GET the fields travel in the URL, so the question gets no post data, although the cue
    // still holds them in Data.
    EXPECT_EQ(asked[0].postData, row.method == cmPost ? row.data : "");
    EXPECT_EQ(cues[0].Method, row.method);
    EXPECT_EQ(cues[0].Script, (site / row.script).string());
    EXPECT_EQ(cues[0].Data, row.data);
    // An empty frame name stands for the window's main page.
    EXPECT_EQ(cues[0].Frame, "");
    // The page shows that the script runs, and nothing was refused.
    ASSERT_TRUE(test::RunLoopUntil([&] { return window->Browser().Url().fileName().startsWith("qnw"); }));
    EXPECT_TRUE(informed.empty());
    // Counted again after the running page has loaded. In the last row the handler calls submit()
    // and the event then goes on, which could send the form twice, and the second request might
    // arrive later than the first.
    ASSERT_EQ(cues.size(), 1u);
  }
}

TEST_F(WBWindowPageRequestTest, AFormThatFailsItsOwnCheckSendsNothing) {
  Open("scripted.html", "scripted");
  // The field "n" is empty, so the handler sets the title to "invalid" and returns false.
  // requestSubmit() is needed here, since submit() would skip the handler.
  Script("document.v.requestSubmit()");
  ASSERT_TRUE(test::RunLoopUntil([&] { return window->Browser().Title() == "invalid"; }));
  // The title proves only that the handler ran. The loop turns a little longer so that a request
  // sent by mistake has time to show up before the checks that nothing came.
  test::RunLoopIdle(20);
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(cues.empty());
  EXPECT_TRUE(informed.empty());
}

TEST_F(WBWindowPageRequestTest, AFormAimedAtANewWindowShowsItsRequestInOneNewWindow) {
  Open("scripted.html", "scripted");
  Script("document.b.submit()");
  ASSERT_TRUE(test::RunLoopUntil([&] { return !cues.empty(); }));
  // The cue names the window that is to show the answer. For the target "_blank" that is a new
  // window, not the one that holds the form.
  auto* shower = dynamic_cast<TWBWindow*>(cues[0].Window);
  ASSERT_NE(shower, nullptr);
  EXPECT_NE(shower, window.get());
  // The target "_blank" is used up by choosing the window and is not passed on as a frame name.
  EXPECT_EQ(cues[0].Frame, "");
  EXPECT_EQ(cues[0].Data, "k=1");
  ASSERT_TRUE(test::RunLoopUntil([&] { return shower->Browser().Url().fileName().startsWith("qnw"); }));
  // The test plays the part of the finished run and hands the answer over with the script, frame
  // and data of the cue.
  shower->ShowResponse("<html><head><title>answer</title></head><body>the answer</body></html>", cues[0].Script,
                       "Content-Type: text/html\r\n", cues[0].Frame, cues[0].Data);
  ASSERT_TRUE(test::RunLoopUntil([&] { return shower->Browser().Title() == "answer"; }));
  EXPECT_EQ(window->Browser().Title(), "scripted");
  int browsers = 0;
  // Two are expected, the test's own window and the one that shows the request. A third would mean
  // that the same form had opened a second window.
  for (QWidget* widget : QApplication::topLevelWidgets()) browsers += dynamic_cast<TWBWindow*>(widget) ? 1 : 0;
  EXPECT_EQ(browsers, 2);
  // No smart pointer of the test holds this window, so it is deleted here, before TearDown resets
  // the globals.
  delete shower;
}

TEST_F(WBWindowPageRequestTest, TheRunningPageAndTheAnswerLandInTheFrameTheLinkOrFormNames) {
  const struct {
    const char* name;
    const char* page;
    const char* title;
    const char* js;
    const char* frame;
    const char* script;
  } cases[] = {
      {"a link aimed at an iframe", "framed.html", "framed", "document.getElementById('link').click()", "right",
       "a.cgi"},
      {"a form aimed at an iframe", "framed.html", "framed", "document.getElementById('form').requestSubmit()",
       "right", "b.pl"},
      {"a link in an iframe, without a target", "framed.html", "framed",
       "frames['inner'].document.getElementById('self').click()", "inner", "c.cgi"},
      {"a link in a frameset's frame aimed at another", "frames.html", "frames",
       "frames['left'].document.getElementById('link').click()", "right", "a.cgi"},
      {"a form in a frameset's frame aimed at another, sent by submit()", "frames.html", "frames",
       "frames['left'].document.getElementById('form').submit()", "right", "b.pl"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    Open(row.page, QString::fromUtf8(row.title));
    // A JavaScript expression for the frame as seen from the top page, such as frames['right'], to
    // which the checks below add the property they ask for.
    const QString frame = QStringLiteral("frames['%1']").arg(QString::fromUtf8(row.frame));
    // The frame's own first page must be complete before the click, or it could still be loading
    // when the running page is due in the same frame.
    ASSERT_TRUE(test::RunLoopUntil([&] { return Evaluate(frame + ".document.readyState") == "complete"; }));
    Script(QString::fromUtf8(row.js));
    ASSERT_TRUE(test::RunLoopUntil([&] { return !cues.empty(); }));
    EXPECT_EQ(cues[0].Frame, row.frame);
    EXPECT_EQ(cues[0].Script, (site / row.script).string());
    // The running page is a work file whose name starts with "qnw". Only the frame may move to it,
    // so the title of the outer page must stay as it was.
    ASSERT_TRUE(test::RunLoopUntil([&] { return Evaluate(frame + ".location.pathname").contains("/qnw"); }));
    EXPECT_EQ(window->Browser().Title(), QString::fromUtf8(row.title));
    EXPECT_TRUE(Evaluate(frame + ".document.body.textContent").contains(QString::fromUtf8("は実行中です")));

    // Passing back the frame name of the cue is what sends the answer to the frame that already
    // shows the running page.
    window->ShowResponse("<html><head><title>answer</title></head><body>the answer</body></html>", cues[0].Script,
                         "Content-Type: text/html\r\n", cues[0].Frame, cues[0].Data);
    ASSERT_TRUE(test::RunLoopUntil([&] { return Evaluate(frame + ".document.title") == "answer"; }));
    EXPECT_EQ(window->Browser().Title(), QString::fromUtf8(row.title));
    // The outer page keeps its address as well as its title, so the answer replaced the content of
    // the frame and nothing around it.
    EXPECT_EQ(window->Browser().Url().fileName().toStdString(), row.page);
    EXPECT_TRUE(informed.empty());
  }
}

}  // namespace
}  // namespace qm
