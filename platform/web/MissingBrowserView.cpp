#include "platform/web/MissingBrowserView.h"

#include <QLabel>
#include <QVBoxLayout>

#include "platform/rtl/Exception.h"
#include "resources/BrowserTexts.h"

namespace qm {

TMissingBrowserView::TMissingBrowserView(const std::string& reason, QWidget* parent) : TBrowserView(parent) {
  auto* label = new QLabel(QString::fromStdString(Format(kTextBrowserEngineMissing, reason)), this);
  label->setObjectName(QStringLiteral("BrowserEngineMissing"));
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
}

}  // namespace qm
