// Fetching a web server's environment through the wizard, from a loopback server started here:
// what the dialog shows and refuses, what a fetch takes and how it fails, the proxy used only
// when asked for, and the merge into the emulated environment.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QFile>

#include "debug/cgi/EnvVariables.h"
#include "ide/GlobalHistory.h"
#include "ide/envsrv/EnvSrvWizDialog.h"
#include "ide/envsrv/EnvSrvWizard.h"
#include "ide/envsrv/EveSrvProgDialog.h"
#include "ide/options/EnvSrvOption.h"
#include "platform/gui/GuiCallQueueQt.h"
#include "tests/gui/QueuedAnswers.h"
#include "tests/ide/envsrv/EnvSrvTestServer.h"

namespace qm {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;
using test::TEnvSrvTestServer;

// Builds a body in the form the wizard reads: the signature, a zero byte, then each entry as
// name=value closed by another zero byte. One entry A with the value 1 gives 16 + 1 + 4 = 21
// bytes. The zeros are added as single characters, because appending a string literal would stop
// at its first zero.
std::string SignedReply(const Entries& entries) {
  std::string reply = "Quarnel Mill:1.0";
  reply += '\0';
  for (const auto& [name, value] : entries) {
    reply += name + "=" + value;
    reply += '\0';
  }
  return reply;
}

// Keeps the list's own index order, so comparing the result with expected entries checks the order
// as well as the contents.
Entries EntriesOf(const TStrHashList& list) {
  Entries entries;
  for (int32_t i = 0; i < list.GetCount(); ++i) entries.emplace_back(list.GetKey(i), list.GetValue(i));
  return entries;
}

// Runs check every few milliseconds while the modal loops run, until it returns true.
class EnvSrvPoller : public QObject {
public:
  // The timer fires only while an event loop runs, which is what a modal dialog or a running fetch
  // provides. A poller must therefore exist before the blocking call it is to act in, and it must
  // stay alive until then, as its destruction ends the timer.
  explicit EnvSrvPoller(std::function<bool()> check) : check_(std::move(check)) {
    connect(&timer_, &QTimer::timeout, this, [this] {
      if (check_()) timer_.stop();
    });
    timer_.start(5);
  }

private:
  std::function<bool()> check_;
  QTimer timer_;
};

// The two URL and proxy histories are globals that outlive a test. Each test starts with both of
// them empty, and TearDown gives back the lines they held or removes a history that was created
// here.
class EnvSrvWizardTest : public testing::Test {
protected:
  void SetUp() override {
    Own(EnvSrvURLHistory);
    Own(EnvSrvProxyHistory);
    wakeUp_ = std::make_unique<TGuiCallQueueQt>();
  }
  void TearDown() override {
    // Runs the undo steps newest first. For a history created by Own the steps are stored as
    // reset, then assign; in forward order the assign would go through a pointer that the reset
    // had just emptied.
    for (auto drop = drops_.rbegin(); drop != drops_.rend(); ++drop) (*drop)();
  }
  template <class T>
  void Own(std::unique_ptr<T>& history) {
    if (!history) {
      history = std::make_unique<T>();
      drops_.push_back([&history] { history.reset(); });
    }
    // The lines are copied before the history is cleared, and the undo step holds that copy by
    // value because this call has returned by the time it runs.
    const std::vector<std::string> before = history->Lines();
    history->Assign(std::vector<std::string>{});
    drops_.push_back([&history, before] { history->Assign(before); });
  }

  // Presses "取得" and answers every message box with OK; gives the messages' texts.
  std::vector<std::string> Get(TEnvSrvWizDialog& dialog) {
    // The answers are queued before the click, since the boxes open while the click is still being
    // handled. Two are ready although the tests expect one message at most, so a surplus box shows
    // up as a wrong count.
    test::TQueuedAnswers answers({QMessageBox::Ok, QMessageBox::Ok});
    dialog.GetButton->click();
    return answers.Texts();
  }

  // The dialogs are built on this object and a successful fetch writes the settings back into it.
  // Tests set it up beforehand and read it afterwards to see what was taken.
  TEnvSrvOption option_;
  TEnvSrvTestServer server_;

private:
  std::vector<std::function<void()>> drops_;
  std::unique_ptr<TGuiCallQueueQt> wakeUp_;
};

TEST_F(EnvSrvWizardTest, TheControlsShowTheOptionAndThePasswordMasked) {
  option_.URL = "http://www.example.jp/env.cgi";
  option_.MargOption = TESOMergeOption::moValueOnly;
  option_.UseProxy = false;
  option_.Proxy = "proxy.example.jp";
  option_.ProxyPort = 8080;
  option_.UserName = "user";
  option_.PassWord = "secret";
  // The history holds another address than the option, so a count of 1 shows that the stored URL
  // fills the edit field without being added to the list.
  EnvSrvURLHistory->Add("http://old.example.jp/env.cgi");
  TEnvSrvWizDialog dialog(option_);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "サーバーから環境変数取得");
  EXPECT_EQ(dialog.HelpContext(), 3020);
  EXPECT_EQ(dialog.URLComboBox->currentText().toStdString(), option_.URL);
  ASSERT_EQ(dialog.URLComboBox->count(), 1);
  EXPECT_EQ(dialog.URLComboBox->itemText(0).toStdString(), "http://old.example.jp/env.cgi");
  EXPECT_TRUE(dialog.ValueOnlyRadio->isChecked());
  EXPECT_FALSE(dialog.UseProxyCheckBox->isChecked());
  EXPECT_EQ(dialog.ProxyComboBox->currentText().toStdString(), "proxy.example.jp");
  EXPECT_EQ(dialog.PortEdit->text().toStdString(), "8080");
  EXPECT_EQ(dialog.UserNameEdit->text().toStdString(), "user");
  EXPECT_EQ(dialog.PassWordEdit->echoMode(), QLineEdit::Password);
  EXPECT_EQ(dialog.PassWordEdit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, dialog.PassWordEdit),
            '*');
}

// Each case breaks one input, except the last, which breaks both and expects the URL message: the
// URL is checked before the port. Blanks alone count as no URL. The port 99999999999 lies beyond
// 32 bits and has to be refused, not cut down to a number that happens to fit.
TEST_F(EnvSrvWizardTest, AnEmptyURLOrAPortOutside0To65535IsRefusedAndTheWizardStaysOpenUnfetched) {
  const std::string noURL = "URLを入力してください";
  const std::string portRange = "ポートは0から65535の範囲です";
  struct Case {
    const char* url;
    const char* port;
    const std::string* message;
  };
  const Case cases[] = {{"", "0", &noURL},           {"  ", "80", &noURL},         {"U", "abc", &portRange},
                        {"U", "-1", &portRange},      {"U", "65536", &portRange},    {"U", "8080x", &portRange},
                        {"U", "99999999999", &portRange}, {"", "abc", &noURL}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("url [") + c.url + "] port [" + c.port + "]");
    option_.URL = "stored";
    option_.ProxyPort = 3128;
    TEnvSrvWizDialog dialog(option_);
    dialog.show();
    // The letter U in a case stands for the running server's address, which is not known when the
    // table is written because the port is chosen at run time.
    dialog.URLComboBox->setEditText(QString::fromUtf8(c.url).replace("U", QString::fromStdString(server_.URL())));
    dialog.PortEdit->setText(QString::fromUtf8(c.port));
    const std::vector<std::string> messages = Get(dialog);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], *c.message);
    EXPECT_EQ(dialog.ModalResult(), TModalResult::mrNone);
    // The refused field gets the focus. In a combo box the focus may sit on the line edit inside
    // it, so a focused child of the box is accepted too.
    QWidget* box = c.message == &noURL ? static_cast<QWidget*>(dialog.URLComboBox) : dialog.PortEdit;
    EXPECT_TRUE(dialog.focusWidget() == box || box->isAncestorOf(dialog.focusWidget()));
    // In the port cases the URL field holds a usable address, yet the option keeps its old one:
    // the settings are taken together or not at all.
    EXPECT_EQ(option_.URL, "stored") << "nothing refused is taken";
    EXPECT_EQ(option_.ProxyPort, 3128);
    EXPECT_TRUE(EnvSrvURLHistory->Lines().empty());
  }
  // The server lives through all the cases, so this one count shows that none of them opened a
  // connection.
  EXPECT_EQ(server_.Connections(), 0);
}

TEST_F(EnvSrvWizardTest, AFetchedReplyIsReadAndTheSettingsAreKeptForTheNextTime) {
  // The entries are sent out of order and expected back sorted by name. The second goes out as
  // "=x=", which has nothing before its first equals sign, and is dropped; EMPTY has a name and
  // stays, with an empty value.
  server_.SetReply({.Body = SignedReply({{"SERVER_NAME", "www"}, {"=x", ""}, {"PATH", "/usr/bin"}, {"EMPTY", ""}})});
  TEnvSrvWizDialog dialog(option_);
  dialog.URLComboBox->setEditText(QString::fromStdString(server_.URL()));
  dialog.KeyOnlyRadio->setChecked(true);
  dialog.ProxyComboBox->setEditText("proxy.example.jp");
  dialog.PortEdit->setText("");
  dialog.UserNameEdit->setText("user");
  dialog.PassWordEdit->setText("secret");
  EXPECT_TRUE(Get(dialog).empty());
  EXPECT_EQ(dialog.ModalResult(), TModalResult::mrOk);
  EXPECT_EQ(EntriesOf(dialog.Result()), (Entries{{"EMPTY", ""}, {"PATH", "/usr/bin"}, {"SERVER_NAME", "www"}}));
  // Only the path stands in the request line, which is the form for a direct request. A request
  // through a proxy carries the whole URL there instead.
  EXPECT_EQ(server_.LastRequest().rfind("GET /env.cgi HTTP/1.1\r\n", 0), 0u) << server_.LastRequest();
  EXPECT_EQ(option_.URL, server_.URL());
  EXPECT_EQ(option_.MargOption, TESOMergeOption::moKeyOnly);
  EXPECT_EQ(option_.ProxyPort, 0) << "an empty port is 0";
  EXPECT_EQ(option_.Proxy, "proxy.example.jp");
  EXPECT_EQ(option_.UserName, "user");
  EXPECT_EQ(option_.PassWord, "secret");
  EXPECT_EQ(EnvSrvURLHistory->Lines(), std::vector<std::string>{server_.URL()});
  // The proxy's name goes into its history although this request did not pass through it.
  EXPECT_EQ(EnvSrvProxyHistory->Lines(), std::vector<std::string>{"proxy.example.jp"});
  EXPECT_EQ(dialog.URLComboBox->count(), 1) << "the lists are reloaded";
}

// Runs a table of failures through the same steps: set the reply, fetch, and expect exactly one
// message, no modal result and no entries. The message must begin with the reason in words and
// contain the technical detail. The same status can call for different words: a 401 from the
// server means that it asks for a login, while a 401 from a proxy that was sent a login means that
// the login was refused.
TEST_F(EnvSrvWizardTest, AFailedFetchOrAnUnreadableReplyIsShownWithItsTextAndTheWizardStaysOpen) {
  const std::string failed = "環境変数を取得できませんでした。\n";
  // Where a request goes: to the server, or through the second server standing in for a proxy.
  enum class Route { Direct, Proxy, ProxyWithLogin, ClosedProxy };
  struct Case {
    const char* what;
    TEnvSrvTestServer::TReply reply;
    const char* url;  // another address than the server's
    std::string message;  // the start of the message: the reason in Japanese
    std::string detail;   // a part of the transfer's own text, kept after the reason
    Route route = Route::Direct;
  };
  // 16 * 1024 * 1024 + 1 = 16777217 bytes, one more than the limit named in the message. It is
  // sent with and without a length header: in the second case the size can only be noticed while
  // the data arrives.
  const std::string large(size_t{16} * 1024 * 1024 + 1, 'x');
  using namespace std::string_literals;
  // The row with another version needs the s suffix on its body. As a plain literal the string
  // would end at the first zero byte and lose the entry after the signature.
  const Case cases[] = {
      {"not found", {.StatusLine = "HTTP/1.1 404 Not Found", .Body = SignedReply({{"A", "1"}})}, nullptr,
       failed + "サーバーにURLのスクリプトが見つかりません。\n(", "(HTTP/1.1 404 Not Found)"},
      {"server error", {.StatusLine = "HTTP/1.1 500 Internal Server Error", .Body = ""}, nullptr,
       failed + "サーバーでエラーが発生しました。\n(", "500 Internal Server Error"},
      {"forbidden", {.StatusLine = "HTTP/1.1 403 Forbidden", .Body = ""}, nullptr,
       failed + "サーバーがこのURLへのアクセスを拒否しました。\n(", "403 Forbidden"},
      {"the server asks for a login", {.StatusLine = "HTTP/1.1 401 Unauthorized", .Body = ""}, nullptr,
       failed + "サーバーが認証を求めています。", "401 Unauthorized"},
      {"another error status", {.StatusLine = "HTTP/1.1 418 I'm a teapot", .Body = ""}, nullptr,
       failed + "サーバーがエラーを返しました。\n(", "418"},
      {"refused connection", {}, "refused", failed + "サーバーに接続できません。", "127.0.0.1"},
      {"not a web address", {}, "file:///etc/hostname", failed + "URLには http:// または https:// で始まる", "file"},
      {"proxy not listening", {}, nullptr, failed + "プロクシーサーバーに接続できません。", "127.0.0.1",
       Route::ClosedProxy},
      {"proxy refuses the password with 401", {.StatusLine = "HTTP/1.0 401 Unauthorized", .Body = ""}, nullptr,
       failed + "プロクシーサーバーがユーザー名またはパスワードを受け付けませんでした。\n(", "(HTTP/1.0 401 Unauthorized)",
       Route::ProxyWithLogin},
      {"proxy refuses the password with 407",
       {.StatusLine = "HTTP/1.1 407 Proxy Authentication Required", .Body = ""}, nullptr,
       failed + "プロクシーサーバーがユーザー名またはパスワードを受け付けませんでした。", "407",
       Route::ProxyWithLogin},
      {"proxy refuses the password for an https server",
       {.StatusLine = "HTTP/1.0 401 Unauthorized", .Body = ""}, "https",
       failed + "プロクシーサーバーがユーザー名またはパスワードを受け付けませんでした。\n(", "(HTTP/1.0 401 Unauthorized)",
       Route::ProxyWithLogin},
      {"proxy does not reach an https server", {.StatusLine = "HTTP/1.1 500 Unable to connect", .Body = ""}, "https",
       failed + "プロクシーサーバーがサーバーへの接続を中継しませんでした。\n(", "500 Unable to connect", Route::Proxy},
      {"proxy asks for a login", {.StatusLine = "HTTP/1.1 407 Proxy Authentication Required", .Body = ""}, nullptr,
       failed + "プロクシーサーバーがユーザー名とパスワードを求めています。", "407", Route::Proxy},
      // Nothing or a page from a wrong URL is refused, not taken as an empty environment.
      {"empty reply", {.Body = ""}, nullptr, "ヘッダーが見つかりません\nサーバーの応答は空でした。", ""},
      {"plain HTML", {.Body = "<html><body>A=1</body></html>"}, nullptr,
       "ヘッダーが見つかりません\nサーバーの応答は環境変数の一覧ではありません。", ""},
      {"the signature without its zero byte", {.Body = "Quarnel Mill:1.0"}, nullptr,
       "ヘッダーが見つかりません\nサーバーの応答は環境変数の一覧ではありません。", ""},
      {"another version", {.Body = "Quarnel Mill:1.1\0A=1\0"s}, nullptr, "バージョンが異なるために処理できません", ""},
      {"oversized with its length", {.Body = large}, nullptr, failed, "16MB"},
      {"oversized without a length", {.Body = large, .WithLength = false}, nullptr, failed, "16MB"},
  };
  TEnvSrvTestServer proxy;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The reply is set on the server that is meant to answer. The other one keeps what it had, so
    // a request that takes the wrong route is likely to bring a different message.
    const bool throughProxy = c.route != Route::Direct;
    (throughProxy ? proxy : server_).SetReply(c.reply);
    option_.UseProxy = throughProxy;
    option_.Proxy = "127.0.0.1";
    // The second server's port is stored for direct routes as well, where UseProxy is off and it
    // must not matter. Only ClosedProxy gets a port without a listener.
    option_.ProxyPort = c.route == Route::ClosedProxy ? TEnvSrvTestServer::ClosedPort() : proxy.Port();
    option_.UserName = c.route == Route::ProxyWithLogin ? "user" : "";
    option_.PassWord = c.route == Route::ProxyWithLogin ? "wrong" : "";
    TEnvSrvWizDialog dialog(option_);
    std::string url = c.url ? c.url : server_.URL();
    // The words "refused" and "https" in the table are replaced by addresses whose ports are known
    // only now. The test server speaks no TLS, which is enough here: both https rows end at the
    // proxy, which turns the tunnel down before any TLS would start.
    if (url == "refused") url = "http://127.0.0.1:" + std::to_string(TEnvSrvTestServer::ClosedPort()) + "/";
    if (url == "https") url = "https://127.0.0.1:" + std::to_string(server_.Port()) + "/env.cgi";
    dialog.URLComboBox->setEditText(QString::fromStdString(url));
    const std::vector<std::string> messages = Get(dialog);
    ASSERT_EQ(messages.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(messages[0].rfind(c.message, 0), 0u) << messages[0];
    // An empty detail is found in any text, so rows without one check the start of the message
    // only.
    EXPECT_NE(messages[0].find(c.detail), std::string::npos) << messages[0];
    EXPECT_EQ(dialog.ModalResult(), TModalResult::mrNone);
    EXPECT_EQ(dialog.Result().GetCount(), 0);
  }
}

TEST_F(EnvSrvWizardTest, CancelDuringASlowReplyEndsTheFetchSilently) {
  // The body is 17 + 2 + 4096 + 1 = 4116 bytes and the length header says so, but only 16 are
  // sent. The fetch cannot complete by itself, and the cancel is what ends it.
  server_.SetReply({.Body = SignedReply({{"A", std::string(4096, 'a')}}), .Slow = true});
  TEnvSrvWizDialog dialog(option_);
  dialog.URLComboBox->setEditText(QString::fromStdString(server_.URL()));
  std::string shown;
  std::unique_ptr<EnvSrvPoller> poller;
  // The progress window does not exist before the fetch runs, so the poller is made when the
  // dialog reports it. The poller is held outside the callback because it has to go on ticking
  // after the callback returns.
  dialog.OnProgress = [&](TEveSrvProgDialog& progress) {
    EXPECT_EQ(progress.windowTitle().toStdString(), "取得中");
    poller = std::make_unique<EnvSrvPoller>([&] {
      // The part received shows in the label before the cancel.
      if (!server_.PartSent() || !progress.Label1->text().startsWith(QString::fromUtf8("受信しています"))) return false;
      // The text is copied before the click that ends the fetch, as it is checked only after Get
      // has returned.
      shown = progress.Label1->text().toStdString();
      progress.Button1->click();
      return true;
    });
  };
  // A cancel is no failure: no message box appears, and the wizard stays open without a result.
  EXPECT_TRUE(Get(dialog).empty());
  EXPECT_EQ(shown.rfind("受信しています", 0), 0u);
  EXPECT_EQ(dialog.ModalResult(), TModalResult::mrNone);
  EXPECT_EQ(dialog.Result().GetCount(), 0);
}

TEST_F(EnvSrvWizardTest, TheStoredProxyIsContactedOnlyWhileUseProxyIsSet) {
  TEnvSrvTestServer proxy;
  // The two servers answer with different entries, so the result itself tells which of them served
  // the fetch.
  server_.SetReply({.Body = SignedReply({{"A", "1"}})});
  proxy.SetReply({.Body = SignedReply({{"VIA", "proxy"}})});
  option_.URL = server_.URL();
  option_.Proxy = "127.0.0.1";
  option_.ProxyPort = proxy.Port();
  option_.UserName = "user";
  option_.PassWord = "secret";
  {
    option_.UseProxy = false;
    TEnvSrvWizDialog dialog(option_);
    EXPECT_TRUE(Get(dialog).empty());
    EXPECT_EQ(EntriesOf(dialog.Result()), (Entries{{"A", "1"}}));
    EXPECT_EQ(proxy.Connections(), 0);
    // A user name and a password are stored here too, so the missing header shows that a direct
    // request does not hand them to the web server.
    EXPECT_EQ(server_.LastRequest().find("Proxy-Authorization"), std::string::npos);
  }
  {
    option_.UseProxy = true;
    TEnvSrvWizDialog dialog(option_);
    EXPECT_TRUE(Get(dialog).empty());
    EXPECT_EQ(EntriesOf(dialog.Result()), (Entries{{"VIA", "proxy"}}));
    EXPECT_EQ(proxy.Connections(), 1);
    EXPECT_EQ(proxy.LastRequest().rfind("GET " + server_.URL() + " HTTP/1.1\r\n", 0), 0u) << proxy.LastRequest();
  }
}

TEST_F(EnvSrvWizardTest, TheWizardMergesWhatItFetchedByTheChosenRule) {
  server_.SetReply({.Body = SignedReply({{"HOST", "web"}, {"NEW", "n"}})});
  TEnvVariables env;
  env.Add("HOST", "local");
  std::string title;
  // The wizard call blocks until its dialog closes, so the poller that operates the dialog is
  // started first. As long as the active modal window is not the wizard the check returns false
  // and is tried again.
  EnvSrvPoller driver([&] {
    auto* dialog = dynamic_cast<TEnvSrvWizDialog*>(QApplication::activeModalWidget());
    if (!dialog) return false;
    title = dialog->windowTitle().toStdString();
    dialog->URLComboBox->setEditText(QString::fromStdString(server_.URL()));
    dialog->ValueOnlyRadio->setChecked(true);
    dialog->GetButton->click();
    return true;
  });
  EXPECT_TRUE(RunEnvSrvWizard(nullptr, env));
  EXPECT_EQ(title, "サーバーから環境変数取得");
  // HOST is in both lists and takes the fetched value "web"; NEW is only in the reply and is left
  // out.
  ASSERT_EQ(env.Count(), 1) << "a value-only merge adds no name";
  EXPECT_EQ(env.Values(0), "web");

  // The first poller stopped once its check had returned true, so it does not press anything in
  // this second wizard.
  EnvSrvPoller canceller([&] {
    auto* dialog = dynamic_cast<TEnvSrvWizDialog*>(QApplication::activeModalWidget());
    if (!dialog) return false;
    dialog->CancelButton->click();
    return true;
  });
  EXPECT_FALSE(RunEnvSrvWizard(nullptr, env));
  EXPECT_EQ(env.Count(), 1);
}

// Fills the wizard that shows next with the URL and the merge rule, and fetches.
std::unique_ptr<EnvSrvPoller> FetchInTheNextWizard(const std::string& url, TESOMergeOption option) {
  // The URL and the rule are captured by value because the checks run after this function has
  // returned. The caller has to hold the returned poller while the wizard runs.
  return std::make_unique<EnvSrvPoller>([url, option] {
    auto* dialog = dynamic_cast<TEnvSrvWizDialog*>(QApplication::activeModalWidget());
    if (!dialog) return false;
    dialog->URLComboBox->setEditText(QString::fromStdString(url));
    // Whatever is neither key-only nor value-only selects the third button; the tests here use
    // moNone for that.
    QRadioButton* radio = option == TESOMergeOption::moKeyOnly     ? dialog->KeyOnlyRadio
                          : option == TESOMergeOption::moValueOnly ? dialog->ValueOnlyRadio
                                                                   : dialog->KeyAndValueRadio;
    radio->setChecked(true);
    dialog->GetButton->click();
    return true;
  });
}

// The warning lists the request variables that the merge really took, not all that were fetched.
// With CONTENT_TYPE already present, moNone names four of them, key-only names the three new ones,
// and value-only names CONTENT_TYPE alone. SERVER_NAME comes with every reply and is never named,
// as it does not belong to the request.
TEST_F(EnvSrvWizardTest, RequestVariablesTheMergeTakesAreNamedAsReplacingTheRequest) {
  server_.SetReply({.Body = SignedReply({{"CONTENT_TYPE", "text/plain"},
                                         {"HTTP_COOKIE", "id=1"},
                                         {"QUERY_STRING", "q=web"},
                                         {"REQUEST_METHOD", "GET"},
                                         {"SERVER_NAME", "www"}})});
  const std::string head = "次の環境変数を取得しました。実行時にはこれらの値が、エミュレートする要求の値の代わりに使われます。\n";
  const std::string tail = "\n要求どおりの値で実行するには、これらの環境変数を削除してください。";
  struct Case {
    TESOMergeOption option;
    std::vector<std::string> messages;
  };
  // The environment already holds CONTENT_TYPE: a key-only merge leaves it as it was.
  const Case cases[] = {
      {TESOMergeOption::moNone, {head + "CONTENT_TYPE\nHTTP_COOKIE\nQUERY_STRING\nREQUEST_METHOD" + tail}},
      {TESOMergeOption::moKeyOnly, {head + "HTTP_COOKIE\nQUERY_STRING\nREQUEST_METHOD" + tail}},
      {TESOMergeOption::moValueOnly, {head + "CONTENT_TYPE" + tail}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.option));
    // A fresh environment for each rule, so that the names merged in one case do not count as
    // already present in the next.
    TEnvVariables env;
    env.Add("CONTENT_TYPE", "local");
    const auto driver = FetchInTheNextWizard(server_.URL(), c.option);
    test::TQueuedAnswers answers({QMessageBox::Ok});
    ASSERT_TRUE(RunEnvSrvWizard(nullptr, env));
    EXPECT_EQ(answers.Texts(), c.messages);
  }
  // Nothing of the request among what was taken: nothing to say.
  server_.SetReply({.Body = SignedReply({{"SERVER_NAME", "www"}})});
  TEnvVariables env;
  const auto driver = FetchInTheNextWizard(server_.URL(), TESOMergeOption::moNone);
  test::TQueuedAnswers answers({QMessageBox::Ok});
  ASSERT_TRUE(RunEnvSrvWizard(nullptr, env));
  EXPECT_TRUE(answers.Texts().empty());
  // The variable was merged all the same; only the warning is left out.
  EXPECT_EQ(env.Count(), 1);
}

// A tinyproxy on a loopback port that asks for "user" and "secret".
class EnvSrvTinyProxy {
public:
  // Leaves early at the first step that fails and records how far it got. A program that is not
  // found leads to a skipped test, while one that is found but does not become ready makes the
  // test fail.
  EnvSrvTinyProxy() {
    const QString program = QStandardPaths::findExecutable("tinyproxy", {"/usr/bin", "/usr/sbin", "/usr/local/bin"});
    if (program.isEmpty()) return;
    found_ = true;
    port_ = TEnvSrvTestServer::ClosedPort();
    const QString config = folder_.filePath("tinyproxy.conf");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(QString("Port %1\nListen 127.0.0.1\nTimeout 30\nMaxClients 4\nAllow 127.0.0.1\n"
                       "BasicAuth user secret\nLogLevel Error\n")
                   .arg(port_)
                   .toUtf8());
    // Closed before the start, so that the whole configuration is on disk when the proxy reads it.
    file.close();
    // With -d the proxy stays in the foreground. Otherwise it would detach, and the process
    // watched and ended here would no longer be the proxy.
    process_.start(program, {"-d", "-c", config});
    if (!process_.waitForStarted()) return;
    // Ready once it takes connections; one that never does fails the test, not the whole run.
    for (int attempt = 0; attempt < 500 && process_.state() == QProcess::Running; ++attempt) {
      if (TEnvSrvTestServer::Listening(port_)) {
        ready_ = true;
        return;
      }
      // Serves as the pause between tries and also lets QProcess notice an exit, since no event
      // loop runs here.
      process_.waitForFinished(20);
    }
  }
  ~EnvSrvTinyProxy() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    // The proxy gets 5 seconds to end by itself before it is killed.
    if (!process_.waitForFinished(5000)) process_.kill();
  }
  bool Found() const { return found_; }
  bool Ready() const { return ready_; }
  uint16_t Port() const { return port_; }

private:
  // Declared before the process, so it is destroyed after it: the configuration file stays until
  // the process object has gone.
  QTemporaryDir folder_;
  QProcess process_;
  uint16_t port_ = 0;
  bool found_ = false;
  bool ready_ = false;
};

TEST_F(EnvSrvWizardTest, AFetchThroughAProxyWithBasicAuthenticationNeedsTheRightPassword) {
  EnvSrvTinyProxy proxy;
  if (!proxy.Found()) GTEST_SKIP() << "tinyproxy is not installed (scripts/setup installs it)";
  ASSERT_TRUE(proxy.Ready()) << "tinyproxy did not take connections";
  server_.SetReply({.Body = SignedReply({{"REMOTE_ADDR", "127.0.0.1"}})});
  option_.URL = server_.URL();
  option_.UseProxy = true;
  option_.Proxy = "127.0.0.1";
  option_.ProxyPort = proxy.Port();
  option_.UserName = "user";
  option_.PassWord = "secret";
  {
    TEnvSrvWizDialog dialog(option_);
    EXPECT_TRUE(Get(dialog).empty());
    EXPECT_EQ(dialog.ModalResult(), TModalResult::mrOk);
    EXPECT_EQ(EntriesOf(dialog.Result()), (Entries{{"REMOTE_ADDR", "127.0.0.1"}}));
    // One connection at the server, together with its own entries in the result, shows that the
    // proxy passed the request on and did not answer by itself.
    EXPECT_EQ(server_.Connections(), 1) << "the request went on to the server";
  }
  // A wrong password, for a plain request and for the tunnel of an https one.
  option_.PassWord = "wrong";
  // The plain request is refused as such, the https one already when it asks for the tunnel. The
  // test server's lack of TLS therefore does not matter.
  for (const std::string& url : {server_.URL(), "https://127.0.0.1:" + std::to_string(server_.Port()) + "/env.cgi"}) {
    SCOPED_TRACE(url);
    option_.URL = url;
    TEnvSrvWizDialog dialog(option_);
    const std::vector<std::string> messages = Get(dialog);
    ASSERT_EQ(messages.size(), 1u);
    // The proxy's refusal in words, and its status line, 401 or 407 by the proxy's kind.
    EXPECT_EQ(messages[0].rfind("環境変数を取得できませんでした。\n"
                                "プロクシーサーバーがユーザー名またはパスワードを受け付けませんでした。\n(HTTP/1.0 40",
                                0),
              0u)
        << messages[0];
    EXPECT_EQ(dialog.ModalResult(), TModalResult::mrNone);
    // Still the one connection of the successful fetch above, after each of the refused ones.
    EXPECT_EQ(server_.Connections(), 1) << "the proxy let nothing through";
  }
}

}  // namespace
}  // namespace qm
