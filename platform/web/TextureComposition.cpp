// A hidden texture-composed child makes the window composed that way from its creation on.
#include "platform/web/TextureComposition.h"

#include <QGuiApplication>
#include <QOpenGLWidget>
#include <QWidget>

namespace qm {

void PrepareForBrowserViews(QWidget& window) {
  // Only where windows reach a screen: the offscreen platform of the tests composes nothing.
  const QString platform = QGuiApplication::platformName();
  if (platform != QLatin1String("xcb") && platform != QLatin1String("wayland")) return;
  auto* primer = new QOpenGLWidget(&window);
  primer->setObjectName(QStringLiteral("TextureCompositionPrimer"));
  primer->setFixedSize(0, 0);
  primer->hide();
}

}  // namespace qm
