/*
 * Collects answers by polling: a button, Escape or closing the window just stores a code in
 * answer_, and whoever runs the replacement fetches it with TakeAnswer and decides what follows.
 * StartPrompt holds its caller in a nested event loop until EndPrompt; loop_ points to that loop
 * while it exists, and ended_ records an end that came before it was running. SetProgress leaves
 * cancel as the one enabled button, and ShowPrompt enables the others again for a new question.
 */
#include "ui/QueryReplaceDialog.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QString>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "resources/FindDialogTexts.h"
#include "ui/XProgressBar.h"

namespace qm {

namespace {

// The window ends this far below the progress bar.
constexpr int kBottomMargin = 4;

}  // namespace

TQueryReplaceDialog::TQueryReplaceDialog(TComponent* owner, QWidget* parent) : TBaseChildForm(owner, parent) {
  setObjectName("QueryReplaceDialog");
  SetCaption(QString::fromUtf8(kTextReplaceCaption));
  auto* buttons = new QHBoxLayout;
  Button1 = AnswerButton("Button1", kTextQueryYes, kAnswerYes);
  Button2 = AnswerButton("Button2", kTextQueryNo, kAnswerNo);
  Button3 = AnswerButton("Button3", kTextCancel, kAnswerCancel);
  Button4 = AnswerButton("Button4", kTextQueryAll, kAnswerAll);
  for (QPushButton* button : {Button1, Button2, Button3, Button4}) buttons->addWidget(button);
  Button1->setDefault(true);
  XProgressBar1 = new TXProgressBar(this);
  XProgressBar1->setObjectName("XProgressBar1");
  XProgressBar1->SetMax(kProgressMax);
  XProgressBar1->SetPosition(0);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(XProgressBar1);
  layout->setContentsMargins(8, 8, 8, kBottomMargin);
  setFixedSize(sizeHint());
}

QPushButton* TQueryReplaceDialog::AnswerButton(const char* name, const char* caption, uint16_t answer) {
  auto* button = new QPushButton(QString::fromUtf8(caption), this);
  button->setObjectName(name);
  // Choosing does not hide the prompt. A second click before TakeAnswer replaces the first answer.
  connect(button, &QPushButton::clicked, this, [this, answer] { answer_ = answer; });
  return button;
}

TQueryReplaceDialog::~TQueryReplaceDialog() {
  if (loop_) loop_->quit();
}

void TQueryReplaceDialog::StartPrompt() {
  // Cleared before the prompt is shown, so an EndPrompt arriving during ShowPrompt is noticed.
  // Quitting a loop that has not started has no effect, and without the flag exec would then wait
  // for an end already past.
  ended_ = false;
  ShowPrompt();
  // A call made while the loop runs only shows the prompt again; the outer call keeps waiting.
  if (loop_) return;
  QEventLoop loop;
  loop_ = &loop;
  // The end may come while the prompt is being shown.
  if (!ended_) loop.exec();
  loop_ = nullptr;
}

void TQueryReplaceDialog::ShowPrompt() {
  answer_ = kAnswerNone;
  XProgressBar1->SetPosition(0);
  for (QPushButton* button : {Button1, Button2, Button4}) button->setEnabled(true);
  // Qt applies a changed modality only when the window is next shown, so this comes before show().
  setWindowModality(Qt::ApplicationModal);
  if (!isVisible()) {
    const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Centred over the parent's window, or on the primary screen without a parent. A prompt
    // already visible is not moved, so it stays where the user dragged it.
    const QRect area = over ? over->geometry() : (screen ? screen->availableGeometry() : QRect());
    if (area.isValid()) move(area.center() - rect().center());
  }
  show();
  raise();
  activateWindow();
  Button1->setFocus();
}

uint16_t TQueryReplaceDialog::TakeAnswer() { return std::exchange(answer_, kAnswerNone); }

void TQueryReplaceDialog::SetProgress(int32_t done, int32_t total) {
  int64_t position = 0;
  // The product is formed in 64 bits, since in 32 it would overflow from done = 2097152 on. 50 of
  // 200 gives 256; 300 of 200 gives 1536, cut to 1024.
  if (total > 0) position = std::clamp<int64_t>(int64_t{done} * kProgressMax / total, 0, kProgressMax);
  XProgressBar1->SetPosition(static_cast<int32_t>(position));
  // Progress comes only while everything is replaced: then cancelling is the one choice left.
  for (QPushButton* button : {Button1, Button2, Button4}) button->setEnabled(false);
}

void TQueryReplaceDialog::EndPrompt() {
  hide();
  // An answer not yet taken is lost here, so take it before ending the prompt.
  answer_ = kAnswerNone;
  ended_ = true;
  if (loop_) loop_->quit();
}

void TQueryReplaceDialog::closeEvent(QCloseEvent* event) {
  answer_ = kAnswerCancel;
  // The window stays up; it goes when the replacement sees the cancel and calls EndPrompt.
  event->ignore();
}

void TQueryReplaceDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    answer_ = kAnswerCancel;
    return;
  }
  TBaseChildForm::keyPressEvent(event);
}

}  // namespace qm
