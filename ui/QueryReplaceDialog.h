// The prompt shown while a replacement runs: for each match the user answers yes, no, all or
// cancel; while everything is replaced it shows how far the run got and cancels it on request.
#pragma once

#include <cstdint>

#include "ui/BaseChildForm.h"

class QEventLoop;
class QPushButton;

namespace qm {

class TXProgressBar;

class TQueryReplaceDialog : public TBaseChildForm {
public:
  // The answers, as the finder reads them; none while the user has not chosen.
  static constexpr uint16_t kAnswerNone = 0;
  static constexpr uint16_t kAnswerCancel = 2;
  static constexpr uint16_t kAnswerYes = 6;
  static constexpr uint16_t kAnswerNo = 7;
  static constexpr uint16_t kAnswerAll = 8;
  // The progress bar's range is 0 to this.
  static constexpr int32_t kProgressMax = 1024;

  explicit TQueryReplaceDialog(TComponent* owner = nullptr, QWidget* parent = nullptr);

  ~TQueryReplaceDialog() override;

  // The replacement's modal phase: shows the prompt and serves events (the replacement runs in
  // them) until EndPrompt.
  void StartPrompt();
  // Shows the prompt over every other window of the program, with no answer and no progress.
  void ShowPrompt();
  // The answer given since the last call; taking it resets it.
  uint16_t TakeAnswer();
  // done of total, in 1024ths; nothing for a total of 0 or less, never beyond the bar.
  void SetProgress(int32_t done, int32_t total);
  void EndPrompt();

  QPushButton* Button1 = nullptr;  // yes
  QPushButton* Button2 = nullptr;  // no
  QPushButton* Button3 = nullptr;  // cancel
  QPushButton* Button4 = nullptr;  // all
  TXProgressBar* XProgressBar1 = nullptr;

protected:
  // Closing the window, or Escape, cancels.
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  QPushButton* AnswerButton(const char* name, const char* caption, uint16_t answer);

  uint16_t answer_ = kAnswerNone;
  QEventLoop* loop_ = nullptr;
  bool ended_ = false;
};

}  // namespace qm
