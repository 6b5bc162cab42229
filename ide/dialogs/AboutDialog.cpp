/*
 * Builds the about dialog and lets it fade in and out where the desktop supports that. The
 * constructor creates the widgets, fills the memo with system details and wires the button, link
 * and pop-up menu. Closing takes two steps when a fade is possible: Close starts it, and
 * CloseAfterFade sets the modal result once it has ended. The interpreter path is read from the
 * options once and serves both the memo and the copied report.
 */
#include "ide/dialogs/AboutDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "ide/GlobalObjects.h"
#include "ide/dialogs/AboutInfo.h"
#include "ide/dialogs/DialogParts.h"
#include "ui/DialogButtonRow.h"
#include "ui/FadeEffect.h"
#include "ui/ShadowPanel.h"

namespace qm {

using dialogs::Named;
using dialogs::Text;

namespace {

void CloseAfterFade(QWidget* window, intptr_t /*data*/) {
  // The fade hands back a plain widget, so the cast checks that it is a modal form before ending
  // it.
  if (auto* dialog = dynamic_cast<TModalChildForm*>(window)) dialog->SetModalResult(TModalResult::mrOk);
}

}  // namespace

TAboutDialog::TAboutDialog(TComponent* owner, QWidget* parent) : TModalChildForm(owner, parent) {
  setObjectName("AboutDialog");
  SetCaption(Text(kAboutDialogCaption));
  // Without options the path stays empty, and the memo then has no line for the interpreter.
  if (EnvironmentOption) perlPath_ = EnvironmentOption->PerlExecutePath;

  Panel1 = Named(new TShadowPanel(this), "Panel1");
  Image1 = Named(new QLabel(Panel1), "Image1");
  const QIcon icon = QApplication::windowIcon();
  if (icon.isNull())
    Image1->hide();
  else
    Image1->setPixmap(icon.pixmap(32, 32));
  ProductLabel = Named(new QLabel(Text("Quarnel Mill"), Panel1), "ProductLabel");
  QFont big = ProductLabel->font();
  // Sized relative to the desktop's font: 9 points become 15.
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  ProductLabel->setFont(big);
  CreditLabel = Named(new QLabel(Text("Perl スクリプトの統合開発環境"), Panel1), "CreditLabel");
  VersionLabel = Named(new QLabel(QString::fromStdString(ProgramVersionText()), Panel1), "VersionLabel");
  CopyrightLabel = Named(new QLabel(Text("Copyright (C) Quarnel Mill の開発者"), Panel1), "CopyrightLabel");
  LinkLabel = Named(new QLabel(Text(kProductSiteUrl), Panel1), "LinkLabel");
  LinkLabel->setCursor(Qt::PointingHandCursor);
  QPalette link = LinkLabel->palette();
  // The label holds plain text, so it is given the palette's link colour by hand to look like a
  // link.
  link.setColor(QPalette::WindowText, link.color(QPalette::Link));
  LinkLabel->setPalette(link);
  Memo1 = Named(new QPlainTextEdit(this), "Memo1");
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  QString lines;
  // This runs the interpreter to ask its version, so opening the dialog can wait up to
  // kAboutProbeTimeoutMs when it does not answer.
  for (const std::string& line : AboutSystemLines(perlPath_)) lines += QString::fromStdString(line) + u'\n';
  Memo1->setPlainText(lines);
  OKButton = Named(new QPushButton(Text("OK"), this), "OKButton");

  PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
  PopupMenu1->addAction(Text("WebSiteにジャンプ"), this, [this] { JumpToWebSite(); });
  PopupMenu1->addAction(Text("URLをクリップボードへコピー"), this, [this] { CopyUrl(); });
  PopupMenu1->addAction(Text("環境の詳細な情報をクリップボードへコピー"), this, [this] { CopyEnvironment(); });
  setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(this, &QWidget::customContextMenuRequested, this,
                   [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });
  // A QLabel has no clicked signal, so the click is picked up in eventFilter.
  LinkLabel->installEventFilter(this);

  auto* texts = new QVBoxLayout;
  for (QLabel* label : {ProductLabel, CreditLabel, VersionLabel, CopyrightLabel, LinkLabel}) texts->addWidget(label);
  auto* face = new QHBoxLayout(Panel1);
  face->setContentsMargins(16, 12, 20, 16);
  face->addWidget(Image1, 0, Qt::AlignTop);
  face->addLayout(texts, 1);
  auto* whole = new QVBoxLayout(this);
  whole->addWidget(Panel1);
  whole->addWidget(Memo1, 1);
  whole->addLayout(DialogButtonRow({OKButton}));
  resize(420, 340);
  SetDefaultButton(OKButton);
  // One button holds both roles, since Close ends with mrOk on either of its paths.
  SetCancelButton(OKButton);
  QObject::connect(OKButton, &QPushButton::clicked, this, [this] { Close(); });
}

// A fade left running would later call CloseAfterFade with a dialog that no longer exists.
TAboutDialog::~TAboutDialog() { CancelFade(this); }

bool TAboutDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == LinkLabel && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // The label still receives the release after the mouse is dragged off it, so the rectangle
    // test lets the user abandon a click by moving away. The event is passed on to the base class
    // either way.
    if (mouse->button() == Qt::LeftButton && LinkLabel->rect().contains(mouse->position().toPoint())) JumpToWebSite();
  }
  return TModalChildForm::eventFilter(watched, event);
}

void TAboutDialog::showEvent(QShowEvent* event) {
  TModalChildForm::showEvent(event);
  // Only a compositing manager shows the fade; elsewhere the dialog simply appears.
  if (IsFadeAvailable()) FadeInWindow(this);
}

void TAboutDialog::Close() {
  // Further clicks while the dialog fades out must not start the fade again.
  if (closing_) return;
  // With no fade to wait for, the result is set at once; waiting for an end procedure would leave
  // the dialog open.
  if (!IsFadeAvailable() || !isVisible()) {
    SetModalResult(TModalResult::mrOk);
    return;
  }
  closing_ = true;
  // Goes from opaque (255) to transparent (0). The dialog stays modal meanwhile, because the
  // result is set by the end procedure.
  StartFade(this, 255, 0);
  SetFadeEndProc(this, CloseAfterFade, 0);
}

void TAboutDialog::JumpToWebSite() const { QDesktopServices::openUrl(QUrl(LinkLabel->text())); }

void TAboutDialog::CopyUrl() const { QApplication::clipboard()->setText(LinkLabel->text()); }

void TAboutDialog::CopyEnvironment() const {
  // The report is built afresh on each call and puts up to two questions to the interpreter, so
  // the copy can take up to twice the probe's time limit.
  QApplication::clipboard()->setText(QString::fromStdString(AboutEnvironmentReport(perlPath_)));
}

}  // namespace qm
