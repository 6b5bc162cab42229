// The browser window: it shows HTML files and the answers of emulated CGI runs, and is the
// emulated web server's client. A form or link in its page that goes to a local ".cgi" or ".pl"
// script asks whether to run or step it and becomes a CGI request that runs at once or waits in
// the queue; meanwhile the window shows that the request runs or waits. While the question is
// open, the requests pages make are not heard.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <QString>
#include <QUrl>

#include "debug/cgi/CGICue.h"
#include "debug/cgi/CGIRequestWindow.h"
#include "foundation/CharCode.h"
#include "ui/BaseMDIChildForm.h"

class QToolBar;

namespace qm {

class TActionList;
class TBrowserView;
struct TPageForm;
struct TScriptNavigation;

class TWBWindow : public TBaseMDIChildForm, public TCGIRequestWindow {
public:
  explicit TWBWindow(TComponent* owner = nullptr, QWidget* parent = nullptr);
  ~TWBWindow() override;

  // A new browser window, shown in the station's MDI area when it has one.
  static TWBWindow* Make(TComponent* owner);

  // Loads url into the frame (empty: the page), after the load under way ends; then shows the window.
  void Navigate(const QUrl& url, const QString& frame);
  void OpenFile(const std::string& fileName);
  // Shows a CGI response's body in the frame that submitted the request, read in the character
  // set its header names, else the one the page names, else the code of the script's page; a
  // text response shows as text.
  void ShowResponse(std::string_view body, const std::string& url, const std::string& header, const std::string& frame,
                    const std::string& query);
  // Shows, in place of the empty page of a response whose header never ended, why it is empty
  // and the header.
  void ShowUnendedHeader(const std::string& url, const std::string& header, const std::string& frame,
                         const std::string& query);
  // Shows a text page later: the event that calls it may be inside a navigation.
  void PostText(const std::string& text, const std::string& url, const std::string& frame,
                const std::string& query) override;

  TBrowserView& Browser() const { return *browser_; }
  TActionList& Actions() const { return *actions_; }
  QToolBar& ToolBar() const { return *toolBar_; }

  // How a request is handed to the run path: true when it started at once, false when it waits.
  // Tests replace it. The default queues it.
  static std::function<bool(const TCGICue& cue)>& RunOrQueue();
  // The character code of the editor page that shows the file; false when none does. Pages
  // written for a script are read in its page's code, else in the run option's output code.
  static std::function<bool(const std::string& fileName, TCharCode& code)>& PageCharCodeOf();
  // How the window asks about a request and tells the user something; tests replace them.
  std::function<int32_t(const std::string& method, const std::string& postData, const std::string& url,
                        const std::string& script)>
      AskRun;
  // Whether the page may open more windows than the few it opens without a question.
  std::function<bool()> AskManyWindows;
  std::function<void(const std::string& text)> ShowInformation;
  std::function<void(const std::string& text)> ShowError;
  std::function<void(const std::string& caption, const std::string& text)> ShowHeader;
  // Asked when the window of the running request is to close: true ends the run.
  std::function<bool()> AskStopRun;

  // Refused while the window's request runs; the user is told why and may end the run.
  bool CloseQuery() override;

private:
  void CreateCommands();
  bool BeforeNavigate(const QUrl& url, bool formSubmitted);
  void FormSubmitted(const TPageForm& form);
  void LinkFollowed(const QUrl& url, const QString& frame);
  // Asks about the request and hands it on; the navigation was cancelled already.
  void Request(const TScriptNavigation& navigation, const std::string& url, const std::string& frame,
               const std::string& mediaType);
  void ApplyPageEncoding(const std::string& script);
  // Writes a page of the request and notes how it is read; empty, and the user told, when it
  // cannot be written.
  std::string WritePage(std::string_view page, const std::string& contentType, const std::string& url,
                        const std::string& header, const std::string& query);
  void Load(const QUrl& url, const QString& frame);
  void ShowTitle(const QString& title);
  QUrl CurrentURL() const;

  void BackExecute(TObject* sender);
  void BackUpdate(TObject* sender);
  void ForwardExecute(TObject* sender);
  void ForwardUpdate(TObject* sender);
  void StopExecute(TObject* sender);
  void StopUpdate(TObject* sender);
  void RefreshExecute(TObject* sender);
  void RefreshUpdate(TObject* sender);
  void ShowHeaderExecute(TObject* sender);
  void ShowHeaderUpdate(TObject* sender);

  TBrowserView* browser_;
  QToolBar* toolBar_;
  TActionList* actions_;
  bool hasPending_ = false;
  QUrl pendingURL_;
  QString pendingFrame_;
  QString pageEncoding_ = QStringLiteral("UTF-8");
};

// The browser window of the running CGI request, and the one that showed run output last; null: none.
extern TWBWindow* RunCGIWindow;
extern TWBWindow* LastBrowserWindow;

}  // namespace qm
