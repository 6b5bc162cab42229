// The dialog shown while a web server's environment is fetched: a busy bar, the transfer's stage
// and a cancel button. It ends with mrOk when the reply is complete, mrCancel when it was
// cancelled or failed (Failure() then tells why).
#pragma once

#include <memory>
#include <string>

#include "platform/web/HttpThread.h"
#include "ui/ModalChildForm.h"

class QLabel;
class QPushButton;

namespace qm {

class TEnvSrvOption;
class TShockPanel;
class TStream;

class TEveSrvProgDialog : public TModalChildForm {
public:
  // The fetch starts when the dialog is first shown, with the option's URL and, only while
  // UseProxy is set, its proxy.
  explicit TEveSrvProgDialog(const TEnvSrvOption& option, TComponent* owner = nullptr, QWidget* parent = nullptr);
  // Waits for the transfer, which it aborts first.
  ~TEveSrvProgDialog() override;

  // The reply, once the dialog ended with mrOk.
  const std::string& Reply() const;
  // Why the fetch failed: the message to show; empty when it completed or was cancelled.
  const std::string& Failure() const { return failure_; }

  QLabel* Label1 = nullptr;
  TShockPanel* ShockPanel1 = nullptr;
  QPushButton* Button1 = nullptr;  // cancel

protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void Cancel();
  void Notified(WPARAM notice);

  std::unique_ptr<TStream> stream_;
  std::unique_ptr<THttpThread> thread_;
  std::string failure_;
};

// The request a fetch with the option makes: its URL, and its proxy only while UseProxy is set.
THttpGetRequest EnvServerRequest(const TEnvSrvOption& option);

}  // namespace qm
